#pragma once
// A tick (check mark) drawn as two strokes filling the node's rectangle:
// the mark a ticked box shows.
#include "engine/ui/MeshGraphic.h"

namespace eng {

class TickMark : public MeshGraphic {
public:
    const char* Kind() const override { return "TickMark"; }
    void OnRectComputed() override { SetVerticesDirty(); }

protected:
    void BuildMesh(MeshBuilder& mb) override;
};

}  // namespace eng
