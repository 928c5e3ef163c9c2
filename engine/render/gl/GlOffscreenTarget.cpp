/*
 * Draws into renderbuffers instead of the window and copies the result back as an image. The
 * constructor allocates colour and depth and checks them; if that fails, the framebuffer name
 * becomes 0 and Valid() reports it. The caller binds the target, draws, then calls Read, which
 * needs the same GL context as construction and destruction.
 */
#include "engine/render/gl/GlOffscreenTarget.h"

#include "engine/core/Log.h"
#include "engine/render/gl/GlApi.h"

#include <algorithm>

namespace engine {

GlOffscreenTarget::GlOffscreenTarget(int width, int height)
    : _width(std::max(1, width)), _height(std::max(1, height)) {
    glGenFramebuffers(1, &_framebuffer);
    glBindFramebuffer(GL_FRAMEBUFFER, _framebuffer);
    glGenRenderbuffers(1, &_color);
    glBindRenderbuffer(GL_RENDERBUFFER, _color);
    glRenderbufferStorage(GL_RENDERBUFFER, GL_RGBA8, _width, _height);
    glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_RENDERBUFFER, _color);
    glGenRenderbuffers(1, &_depth);
    glBindRenderbuffer(GL_RENDERBUFFER, _depth);
    glRenderbufferStorage(GL_RENDERBUFFER, GL_DEPTH_COMPONENT24, _width, _height);
    glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_RENDERBUFFER, _depth);
    if (glCheckFramebufferStatus(GL_FRAMEBUFFER) != GL_FRAMEBUFFER_COMPLETE) {
        Log::Error("engine.GlOffscreenTarget", "The offscreen framebuffer is incomplete");
        glDeleteFramebuffers(1, &_framebuffer);
        // The renderbuffers stay until the destructor. With the name at 0, Bind would select the
        // default framebuffer.
        _framebuffer = 0;
    }
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
}

GlOffscreenTarget::~GlOffscreenTarget() {
    glDeleteFramebuffers(1, &_framebuffer);
    glDeleteRenderbuffers(1, &_color);
    glDeleteRenderbuffers(1, &_depth);
}

void GlOffscreenTarget::Bind() const {
    glBindFramebuffer(GL_FRAMEBUFFER, _framebuffer);
}

void GlOffscreenTarget::BindDefault() {
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
}

void GlOffscreenTarget::WaitUntilDrawn() {
    glFinish();
}

Image GlOffscreenTarget::Read() const {
    Image image(_width, _height);
    // Without a framebuffer the image keeps the requested size and whatever content its
    // constructor gave it.
    if (!Valid()) {
        return image;
    }
    glBindFramebuffer(GL_READ_FRAMEBUFFER, _framebuffer);
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    // glReadPixels waits for the drawing it depends on, so no WaitUntilDrawn is needed first.
    glReadPixels(0, 0, _width, _height, GL_RGBA, GL_UNSIGNED_BYTE, image.Bytes().data());
    glPixelStorei(GL_PACK_ALIGNMENT, 4);
    // GL reads bottom row first; image files start at the top. Blending leaves alpha below 255
    // at soft edges, which a screenshot of an opaque frame must not keep.
    image.FlipRows();
    // Alpha is every fourth byte from index 3: a 2x1 image has 8 bytes and sets 3 and 7.
    for (size_t i = 3; i < image.Bytes().size(); i += 4) {
        image.Bytes()[i] = 255;
    }
    return image;
}

} // namespace engine
