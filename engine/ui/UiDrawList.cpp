/*
 * Gathers vertices and the batches that cut them into runs of one kind, texture and blend. Batches
 * lie back to back in vertex order and together cover the whole vertex array. Adding and appending
 * keep this by growing the last batch or starting a new one at the end, and Replace relies on it
 * to search batches by their first vertex. The result is copied into a frame packet or handed to a
 * frame builder batch by batch.
 */
#include "engine/ui/UiDrawList.h"

#include "engine/render/FrameBuilder.h"

#include <algorithm>

namespace engine::ui {

UiDrawList::UiDrawList() {
    _vertices.reserve(4096);
    _batches.reserve(64);
}

void UiDrawList::Clear() {
    // Clearing keeps the capacity, so a reused list stops allocating once it has held its largest
    // content.
    _vertices.clear();
    _batches.clear();
}

DynamicVertex* UiDrawList::AddTriangles(int vertexCount, DynamicKind kind, const Texture* texture) {
    if (vertexCount <= 0) {
        return nullptr;
    }
    // Kept as an index because the resize may move the array.
    const auto first = static_cast<uint32_t>(_vertices.size());
    _vertices.resize(_vertices.size() + static_cast<size_t>(vertexCount));
    if (!_batches.empty()) {
        DynamicBatch& last = _batches.back();
        // Blend needs no comparison: batches are created only below, with Alpha.
        if (last.kind == kind && last.texture == texture) {
            last.vertexCount += static_cast<uint32_t>(vertexCount);
            return _vertices.data() + first;
        }
    }
    DynamicBatch batch;
    batch.kind = kind;
    batch.texture = texture;
    batch.blend = BlendMode::Alpha;
    batch.firstVertex = first;
    batch.vertexCount = static_cast<uint32_t>(vertexCount);
    _batches.push_back(batch);
    return _vertices.data() + first;
}

void UiDrawList::Append(const UiDrawList& other) {
    const auto offset = static_cast<uint32_t>(_vertices.size());
    _vertices.insert(_vertices.end(), other._vertices.begin(), other._vertices.end());
    for (DynamicBatch batch : other._batches) {
        if (!_batches.empty()) {
            DynamicBatch& last = _batches.back();
            if (last.kind == batch.kind && last.texture == batch.texture && last.blend == batch.blend) {
                // The copied vertices directly follow the last batch's, so only its count grows: 6
                // and a matching 3 become 9.
                last.vertexCount += batch.vertexCount;
                continue;
            }
        }
        // Batch starts count from their own list's beginning; with 9 vertices already here, one at
        // 6 moves to 15.
        batch.firstVertex += offset;
        _batches.push_back(batch);
    }
}

bool UiDrawList::Replace(uint32_t first, uint32_t count, const UiDrawList& part) {
    if (part._vertices.size() != count || static_cast<size_t>(first) + count > _vertices.size()) {
        return false;
    }
    for (const DynamicBatch& run : part._batches) {
        const uint32_t begin = first + run.firstVertex;
        const uint32_t end = begin + run.vertexCount;
        // The batch holding the run's first vertex, then the ones after it up to its end.
        auto at = std::upper_bound(
            _batches.begin(), _batches.end(), begin,
            [](uint32_t vertex, const DynamicBatch& batch) { return vertex < batch.firstVertex; });
        // The search finds the first batch starting after the run's first vertex, and the one
        // before it holds that vertex. With batches at 0, 6 and 18 and a run from 8, it finds 18
        // and steps back to 6.
        if (at == _batches.begin()) {
            return false;
        }
        for (--at; at != _batches.end() && at->firstVertex < end; ++at) {
            if (at->kind != run.kind || at->texture != run.texture || at->blend != run.blend) {
                return false;
            }
        }
    }
    // Reached only when every run has matched, so a refusal leaves the list untouched.
    OverwriteVertices(first, part._vertices.data(), count);
    return true;
}

void UiDrawList::OverwriteVertices(uint32_t first, const DynamicVertex* vertices, uint32_t count) {
    if (static_cast<size_t>(first) + count <= _vertices.size()) {
        std::copy_n(vertices, count, _vertices.data() + first);
    }
}

void UiDrawList::AppendTo(FramePacket& packet) const {
    const auto offset = static_cast<uint32_t>(packet.screenVertices.size());
    packet.screenVertices.insert(packet.screenVertices.end(), _vertices.begin(), _vertices.end());
    for (DynamicBatch batch : _batches) {
        batch.firstVertex += offset;
        packet.screenBatches.push_back(batch);
    }
}

void UiDrawList::Submit(FrameBuilder& frame) const {
    for (const DynamicBatch& batch : _batches) {
        DynamicVertex* out = frame.AddScreenTriangles(static_cast<int>(batch.vertexCount), batch.kind,
                                                      batch.texture, batch.blend);
        // A batch that gets no room is skipped, and the rest are still submitted.
        if (out != nullptr) {
            std::copy_n(_vertices.data() + batch.firstVertex, batch.vertexCount, out);
        }
    }
}

} // namespace engine::ui
