#pragma once
#include <vector>

#include "engine/render/Sprite.h"
#include "engine/ui/FillGeometry.h"
#include "engine/ui/Graphic.h"

namespace Engine {

// An image widget: a sprite (or a plain quad without one) tinted by its
// colour, stretched over its rectangle. A filled image shows only the part
// that its fill amount covers; amounts outside 0..1 are kept as set and
// drawn clamped. A sliced image keeps its sprite's borders at their size
// (one pixel a unit, times `pixelsPerUnitMultiplier`) and stretches the rest.
class ImageWidget : public Graphic {
public:
    enum class Type { Simple, Filled, Sliced };

    void Fields(FieldVisitor& v) override;

    Sprite* sprite() const { return _sprite.get(); }
    void sprite(Sprite* value) { _sprite = value; }
    Type imageType() const { return _type; }
    void imageType(Type value) { _type = value; }
    FillMethod fillMethod() const { return _fillMethod; }
    void fillMethod(FillMethod value) { _fillMethod = value; }
    // Horizontal: 0 left, 1 right. Radial: 0 bottom, 1 right, 2 top, 3 left.
    int fillOrigin() const { return _fillOrigin; }
    void fillOrigin(int value) { _fillOrigin = value; }
    bool fillClockwise() const { return _fillClockwise; }
    void fillClockwise(bool value) { _fillClockwise = value; }
    float fillAmount() const { return _fillAmount; }
    void fillAmount(float value) { _fillAmount = value; }
    float pixelsPerUnitMultiplier() const { return _pixelsPerUnitMultiplier; }
    void pixelsPerUnitMultiplier(float value) { _pixelsPerUnitMultiplier = value; }

    // What to draw, as triangles in the widget's local space (its rect
    // transform's rectangle); uv runs 0..1 over the sprite's rectangle.
    std::vector<FillVertex> Geometry() const;

private:
    Ref<Sprite> _sprite;
    Type _type = Type::Simple;
    FillMethod _fillMethod = FillMethod::Horizontal;
    int _fillOrigin = 0;
    bool _fillClockwise = true;
    float _fillAmount = 1;
    float _pixelsPerUnitMultiplier = 1;
};

}  // namespace Engine
