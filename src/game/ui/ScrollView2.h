#pragma once
#include <functional>
#include <utility>
#include <vector>

#include <glm/glm.hpp>

#include "engine/core/Component.h"
#include "engine/ui/PointerHandlers.h"
#include "engine/ui/RectTransform.h"

namespace Client::Ui {

// A horizontal strip of cells that the finger drags freely; on release it
// glides (about 0.3 s, linear) until one cell sits at the view's centre, and
// a tap left or right of the centre moves the choice by one cell. The cells
// are the direct children of `_content`, laid out left to right by its
// horizontal layout group (whose spacing is set to `_spacing`); the
// content's anchored x is the scroll offset. `undragCellIndex` is the
// chosen cell: the view's whole output.
class ScrollView2 : public Engine::Component,
                    public Engine::IBeginDragHandler,
                    public Engine::IDragHandler,
                    public Engine::IEndDragHandler,
                    public Engine::IPointerClickHandler {
public:
    // What a cell component learns of the strip.
    class ICell {
    public:
        virtual ~ICell() = default;
        virtual void OnSelected() = 0;
        virtual void OnUnselected() = 0;
        // Distance in interface units from where this cell would sit centred.
        virtual void OnMoved(float distanceToCenter) = 0;
    };

    static constexpr float _cellSizeX = 100;
    // Seconds a glide to a cell takes.
    static constexpr float AlignDuration = 0.3f;

    void Fields(Engine::FieldVisitor& v) override;
    void Awake() override;
    // Recentres on cell 0 and selects it; the chosen index is left alone.
    void OnEnable() override;

    // Children of the content, active or not.
    int cellsCount() const;
    // Shows the first `value` cells and hides the rest, copying cell 0 for
    // the missing ones; selection and indices stay.
    void cellsCount(int value);
    Engine::Transform* GetCellTransform(int i) const;
    int currentCellIndex() const { return _currentCellIndex; }
    int undragCellIndex() const { return _undragCellIndex; }
    // The content offset that centres cell i.
    glm::vec2 GetContentCellPosition(int i) const;

    // Called with the new index when a drag ends on another cell than it began on.
    using ScrolledHandler = std::function<void(int)>;
    // Returns the key that unsubscribes the handler.
    int AddOnScrolled(ScrolledHandler handler);
    void RemoveOnScrolled(int key);

    // One cell along, unless dragging or at the end.
    void MoveLeft();
    void MoveRight();

    void OnBeginDrag(const Engine::PointerEventData& data) override;
    void OnDrag(const Engine::PointerEventData& data) override;
    void OnEndDrag(const Engine::PointerEventData& data) override;
    void OnPointerClick(const Engine::PointerEventData& data) override;

private:
    float pitch() const { return _spacing + _cellSizeX; }
    ICell* CellAt(int index) const;
    void Cells_SendOnMoveMessage();
    void ContentMove(const glm::vec2& delta);
    int GetElementIndex() const;
    void StartAlign(int index);
    void StopAlign();
    Engine::Routine AlingProcess(int index);

    Engine::Ref<Engine::RectTransform> _content;
    float _spacing = 50;
    float _ignoreClickArea = 10;
    bool _isDragged = false;
    int _currentCellIndex = 0;
    int _indexAtBeginDrag = 0;
    int _undragCellIndex = 0;
    std::vector<std::pair<int, ScrolledHandler>> _onScrolled;
    int _nextScrolledKey = 0;
    Engine::RoutineHandle _alingRoutine;
};

}  // namespace Client::Ui
