/*
 * Passes frame work on to a GL backend that exists only when a flavour was given; without it,
 * drawing, capture and Finish do nothing. Ambient and scene scale are kept here and handed over at
 * each RenderFrame.
 */
#include "engine/render/Renderer.h"

#include <algorithm>
#include <cmath>

#include "engine/base/Service.h"
#include "engine/input/Screen.h"
#include "engine/render/GlBackend.h"

namespace engine {

Renderer::Renderer() = default;

Renderer::Renderer(GlFlavor flavor) : gl_(std::make_unique<GlBackend>(flavor)) {}

Renderer::~Renderer() {
    gl_.reset();
}

Renderer& Renderer::Current() {
    return Service<Renderer>::Current();
}

bool Renderer::HasCurrent() {
    return Service<Renderer>::Find() != nullptr;
}

glm::vec2 Renderer::CurrentScreenSize() {
    return Screen::Size();
}

// Goes to the installed renderer, and is ignored when there is none or it is headless.
void Renderer::ReleaseMesh(std::uint64_t meshId) {
    const Renderer* current = Service<Renderer>::Find();
    if (current != nullptr && current->gl_) {
        current->gl_->ReleaseMesh(meshId);
    }
}

void Renderer::RenderFrame(World& world) {
    // Counted before the GL check, so headless frames count too.
    ++frames_;
    if (!gl_) {
        return;
    }
    gl_->Render(world, {ambientSky_, ambientGround_, sceneScale_}, stats_);
}

bool Renderer::ReadPixels(std::vector<unsigned char>& rgba, int& width, int& height) const {
    if (!gl_) {
        width = height = 0;
        rgba.clear();
        return false;
    }
    return gl_->ReadPixels(rgba, width, height);
}

void Renderer::CaptureNextFrame(FrameCapture& capture) {
    if (gl_) {
        gl_->CaptureNextFrame(&capture);
    }
}

void Renderer::Finish() const {
    if (gl_) {
        gl_->Finish();
    }
}

void Renderer::SetSceneScale(float scale) {
    // NaN and both infinities give 1, since clamp would let NaN through; 0.1 becomes 0.25 and 2
    // becomes 1.
    sceneScale_ = std::isfinite(scale) ? std::clamp(scale, kMinSceneScale, 1.0f) : 1.0f;
}

void Renderer::SetAmbient(const Color& sky, const Color& ground) {
    ambientSky_ = sky;
    ambientGround_ = ground;
}

}  // namespace engine
