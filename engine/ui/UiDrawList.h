#pragma once

#include "engine/render/FramePacket.h"

#include <vector>

namespace engine {
class FrameBuilder;
class Texture;
} // namespace engine

namespace engine::ui {

// The UI's triangles for one frame in screen pixels (origin bottom-left), in drawing order:
// later triangles cover earlier ones. Consecutive triangles with the same texture share a batch.
class UiDrawList {
public:
    UiDrawList();

    void Clear();
    // Room for `vertexCount` vertices (three per triangle); valid until the next call that adds.
    DynamicVertex* AddTriangles(int vertexCount, DynamicKind kind, const Texture* texture);
    // Adds another list's triangles after these, as if they had been added here one by one.
    void Append(const UiDrawList& other);
    // Puts `part`'s vertices in place of `count` vertices from `first` on, when they are drawn
    // the same way (the same kinds and textures at the same places, so the batches stay); false,
    // changing nothing, when they are not.
    bool Replace(uint32_t first, uint32_t count, const UiDrawList& part);
    // Overwrites vertices from `first` on (within the list), keeping the batches.
    void OverwriteVertices(uint32_t first, const DynamicVertex* vertices, uint32_t count);

    const std::vector<DynamicVertex>& Vertices() const { return _vertices; }
    const std::vector<DynamicBatch>& Batches() const { return _batches; }
    bool Empty() const { return _batches.empty(); }

    // Adds the list to a frame, over everything already in its screen layer.
    void AppendTo(FramePacket& packet) const;
    void Submit(FrameBuilder& frame) const;

private:
    std::vector<DynamicVertex> _vertices;
    std::vector<DynamicBatch> _batches;
};

} // namespace engine::ui
