#pragma once

#include "engine/render/Image.h"

namespace engine {

// A framebuffer with colour and depth that is never shown: frames drawn for screenshots.
class GlOffscreenTarget {
public:
    GlOffscreenTarget(int width, int height);
    ~GlOffscreenTarget();
    GlOffscreenTarget(const GlOffscreenTarget&) = delete;
    GlOffscreenTarget& operator=(const GlOffscreenTarget&) = delete;

    bool Valid() const { return _framebuffer != 0; }
    int Width() const { return _width; }
    int Height() const { return _height; }
    void Bind() const;
    static void BindDefault();
    // The whole target as an opaque image, top row first.
    Image Read() const;
    // Blocks until every command given so far has been drawn.
    static void WaitUntilDrawn();

private:
    int _width;
    int _height;
    unsigned int _framebuffer = 0;
    unsigned int _color = 0;
    unsigned int _depth = 0;
};

} // namespace engine
