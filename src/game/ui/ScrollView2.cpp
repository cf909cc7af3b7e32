/*
 * Keeps one cell of a strip chosen by moving the content's anchored x. A drag shifts the content
 * and derives _currentCellIndex from the offset; its release starts a glide to that cell, tells
 * the subscribers and copies the index to _undragCellIndex. A tap steps _undragCellIndex directly
 * and starts the same glide. Whatever moves the content then sends every cell its new distance, so
 * that the cells can restyle themselves.
 */
#include "game/ui/ScrollView2.h"

#include <algorithm>
#include <cmath>

#include "engine/core/World.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/HorizontalLayoutGroup.h"

namespace Client::Ui {

void ScrollView2::Fields(Engine::FieldVisitor& v) {
    v("_content", _content);
    v("_spacing", _spacing);
    v("_ignoreClickArea", _ignoreClickArea);
}

void ScrollView2::Awake() {
    // The glide positions assume the layout's gap is ours.
    if (auto* layout = _content->GetComponent<Engine::HorizontalLayoutGroup>()) layout->spacing(_spacing);
}

void ScrollView2::OnEnable() {
    _currentCellIndex = 0;
    _content->anchoredPosition(GetContentCellPosition(0));
    Cells_SendOnMoveMessage();
    if (ICell* cell = CellAt(0)) cell->OnSelected();
}

int ScrollView2::cellsCount() const { return _content->sceneObject().childCount(); }

void ScrollView2::cellsCount(int value) {
    Engine::SceneObject& content = _content->sceneObject();
    for (int i = 0; i < content.childCount(); ++i) content.child(i)->SetActive(i < value);
    // With 3 children, a value of 5 gives 2 copies; a value of 2 gives -1 and the loop is skipped.
    // Copying needs an existing cell 0.
    const int missing = value - content.childCount();
    for (int i = 0; i < missing; ++i) {
        Engine::SceneObject* copy = world().Instantiate(*content.child(0), &content.transform());
        // Cell 0 may be wearing the chosen look when it is copied, so the copy is told it is not
        // chosen.
        if (auto* cell = copy->GetComponent<ICell>()) cell->OnUnselected();
    }
    Cells_SendOnMoveMessage();
}

Engine::Transform* ScrollView2::GetCellTransform(int i) const {
    return &_content->sceneObject().child(i)->transform();
}

// With a spacing of 50 the pitch is 150: cell 0 is centred at x = -75, cell 2 at -375.
glm::vec2 ScrollView2::GetContentCellPosition(int i) const {
    // Half a cell plus the layout's leading padding, whatever the spacing.
    return {-(pitch() * i + 50 + 25), 0};
}

int ScrollView2::AddOnScrolled(ScrolledHandler handler) {
    // Keys count up from 1 and are not handed out again, so removing an old key cannot hit a later
    // handler.
    _onScrolled.emplace_back(++_nextScrolledKey, std::move(handler));
    return _nextScrolledKey;
}

void ScrollView2::RemoveOnScrolled(int key) {
    std::erase_if(_onScrolled, [key](const auto& entry) { return entry.first == key; });
}

// Does not call the _onScrolled handlers; those hear only of drags.
void ScrollView2::MoveLeft() {
    if (_isDragged || _undragCellIndex < 1) return;
    if (ICell* cell = CellAt(_undragCellIndex)) cell->OnUnselected();
    --_undragCellIndex;
    if (ICell* cell = CellAt(_undragCellIndex)) cell->OnSelected();
    StartAlign(_undragCellIndex);
}

void ScrollView2::MoveRight() {
    if (_isDragged || _undragCellIndex + 1 >= cellsCount()) return;
    if (ICell* cell = CellAt(_undragCellIndex)) cell->OnUnselected();
    ++_undragCellIndex;
    if (ICell* cell = CellAt(_undragCellIndex)) cell->OnSelected();
    StartAlign(_undragCellIndex);
}

void ScrollView2::OnBeginDrag(const Engine::PointerEventData&) {
    // A running glide would overwrite the content's position each frame and fight the finger.
    StopAlign();
    if (ICell* cell = CellAt(_currentCellIndex)) cell->OnUnselected();
    _isDragged = true;
    _indexAtBeginDrag = _currentCellIndex;
}

void ScrollView2::OnDrag(const Engine::PointerEventData& data) {
    ContentMove(data.delta);
    // Read after the content has moved, so the index matches the offset the cells are about to be
    // told.
    _currentCellIndex = GetElementIndex();
    Cells_SendOnMoveMessage();
}

void ScrollView2::OnEndDrag(const Engine::PointerEventData&) {
    StartAlign(_currentCellIndex);
    if (_currentCellIndex != _indexAtBeginDrag) {
        // Handlers may unsubscribe while being called.
        const auto handlers = _onScrolled;
        // During these calls _isDragged is still true, so MoveLeft and MoveRight do nothing, and
        // undragCellIndex still gives the old choice: handlers must use their argument.
        for (const auto& [key, handler] : handlers) handler(_currentCellIndex);
    }
    if (ICell* cell = CellAt(_currentCellIndex)) cell->OnSelected();
    _isDragged = false;
    _undragCellIndex = _currentCellIndex;
}

void ScrollView2::OnPointerClick(const Engine::PointerEventData& data) {
    // The press ray meets the view's own plane: a screen point taken at depth 0
    // would sit on a perspective camera itself and give the same x for every tap.
    const auto local = Engine::Canvas::RootOf(sceneObject())->ScreenToLocal(transform(), data.position);
    if (!local) return;
    const float x = local->x;
    // A dead zone around the centre: with the default 10, x = 10 is ignored and x = 11 moves
    // right.
    if (std::abs(x) <= _ignoreClickArea) return;
    if (x > 0) MoveRight();
    else MoveLeft();
}

// Gives null for a child without an ICell, which callers test for; the index itself must name an
// existing child.
ScrollView2::ICell* ScrollView2::CellAt(int index) const {
    return _content->sceneObject().child(index)->GetComponent<ICell>();
}

// Hidden cells are told too. At offset -75 and pitch 150, cell 0 gets 0 and cell 1 gets 150.
void ScrollView2::Cells_SendOnMoveMessage() {
    const Engine::SceneObject& content = _content->sceneObject();
    const int count = content.childCount();
    const glm::vec2 offset = _content->anchoredPosition();
    for (int i = 0; i < count; ++i)
        if (ICell* cell = content.child(i)->GetComponent<ICell>())
            cell->OnMoved(glm::length(GetContentCellPosition(i) - offset));
}

void ScrollView2::ContentMove(const glm::vec2& delta) {
    glm::vec2 position = _content->anchoredPosition();
    // Only x follows the finger, held between minus the content's width and 0.
    position.x = std::clamp(position.x + delta.x, -_content->rect().width, 0.0f);
    _content->anchoredPosition(position);
}

int ScrollView2::GetElementIndex() const {
    // With pitch 150 the index changes at x = -150, midway between the centres of cell 0 (-75) and
    // cell 1 (-225).
    const int index = static_cast<int>(std::floor(-_content->anchoredPosition().x / pitch()));
    // The outer ends of the scroll range can fall outside the cells; the clamp needs at least one
    // cell to have a valid range.
    return std::clamp(index, 0, cellsCount() - 1);
}

void ScrollView2::StartAlign(int index) {
    // Keeps a single glide alive, as two would both write the position.
    StopAlign();
    _alingRoutine = StartRoutine(AlingProcess(index));
}

void ScrollView2::StopAlign() {
    if (_alingRoutine) StopRoutine(_alingRoutine);
    _alingRoutine = {};
}

Engine::Routine ScrollView2::AlingProcess(int index) {
    float time = 0;
    const float startX = _content->anchoredPosition().x;
    const float goalX = GetContentCellPosition(index).x;
    while (time <= 1) {
        time += world().time().deltaTime / AlignDuration;
        // Time is a fraction of AlignDuration, capped at 1 so that the last pass lands on the
        // goal. From -160 to -225, the halfway point is -192.5.
        _content->anchoredPosition({startX + (goalX - startX) * std::min(time, 1.0f), 0});
        Cells_SendOnMoveMessage();
        co_await Engine::NextFrame{};
    }
}

}  // namespace Client::Ui
