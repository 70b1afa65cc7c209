/*
 * Gives UI tests a scene world, simulated pointers and two kinds of recorder. A test builds
 * canvases and boxes, queues pointer input, and steps a frame, during which the input is routed to
 * handlers that append to a shared journal. Painting is separate: a recording painter stands in
 * for the real one and keeps the calls it receives. Input, time, screen and event routing are
 * global state, so the fixture resets them around each test.
 */
#pragma once

#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/base/Service.h"
#include "engine/input/Input.h"
#include "engine/input/Screen.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/World.h"
#include "engine/time/Time.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/PointerEvents.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiEventSystem.h"
#include "engine/ui/UiPainter.h"

namespace uitest {

using engine::Input;
using engine::PointerEventData;
using engine::SceneObject;

// Every pointer event a Recorder saw, in order, across all recorders.
struct Journal {
    // Both vectors grow together, so names[i] and events[i] describe the same event. Change them
    // only through Add and Clear to keep the indexes matched.
    std::vector<std::string> names;
    std::vector<PointerEventData> events;

    void Add(const std::string& name, const PointerEventData& e) {
        names.push_back(name);
        // The event is stored as a copy, so each entry keeps the position, delta and flags it had
        // at delivery even if the caller reuses the object.
        events.push_back(e);
    }
    void Clear() {
        names.clear();
        events.clear();
    }
};

// Handles every pointer event kind and writes "<name>:<kind>" into the journal.
class Recorder : public engine::Behaviour,
                 public engine::IPointerDownHandler,
                 public engine::IPointerUpHandler,
                 public engine::IPointerClickHandler,
                 public engine::IPointerExitHandler,
                 public engine::IBeginDragHandler,
                 public engine::IDragHandler,
                 public engine::IEndDragHandler {
public:
    Recorder(std::string name, Journal* journal) : name_(std::move(name)), journal_(journal) {}

    void OnPointerDown(const PointerEventData& e) override { journal_->Add(name_ + ":down", e); }
    void OnPointerUp(const PointerEventData& e) override { journal_->Add(name_ + ":up", e); }
    void OnPointerClick(const PointerEventData& e) override { journal_->Add(name_ + ":click", e); }
    void OnPointerExit(const PointerEventData& e) override { journal_->Add(name_ + ":exit", e); }
    void OnBeginDrag(const PointerEventData& e) override { journal_->Add(name_ + ":begin", e); }
    void OnDrag(const PointerEventData& e) override { journal_->Add(name_ + ":drag", e); }
    void OnEndDrag(const PointerEventData& e) override { journal_->Add(name_ + ":end", e); }

private:
    std::string name_;
    // Not owned. It is dereferenced in each handler, so the journal has to exist for as long as
    // events can arrive.
    Journal* journal_;
};

// Only presses: a plain down/up receiver with no drag or click handling.
class PressOnly : public engine::Behaviour,
                  public engine::IPointerDownHandler,
                  public engine::IPointerUpHandler {
public:
    PressOnly(std::string name, Journal* journal) : name_(std::move(name)), journal_(journal) {}
    void OnPointerDown(const PointerEventData& e) override { journal_->Add(name_ + ":down", e); }
    void OnPointerUp(const PointerEventData& e) override { journal_->Add(name_ + ":up", e); }

private:
    std::string name_;
    Journal* journal_;
};

// Records what controls paint.
class RecordingPainter : public engine::UiPainter {
public:
    // One entry per painter call, in call order. The kind tells which fields carry meaning; the
    // others keep empty values.
    struct Call {
        std::string kind;
        engine::ScreenRect rect;
        engine::Color color;
        std::size_t glyphs = 0;
    };
    std::vector<Call> calls;
    // Pushes minus pops: zero after painting means that the clips were balanced, and a negative
    // value means a pop came without its push.
    int clipDepth = 0;

    void FillRect(const engine::ScreenRect& rect, const engine::Color& color) override {
        calls.push_back({"fill", rect, color, 0});
    }
    void DrawTexture(const engine::ScreenRect& rect, const engine::UiTexture& /*texture*/,
                     const engine::Color& tint, glm::vec2 /*uvMin*/, glm::vec2 /*uvMax*/) override {
        calls.push_back({"texture", rect, tint, 0});
    }
    void DrawGlyphs(const engine::Font& /*font*/, const std::vector<engine::GlyphQuad>& glyphs,
                    const engine::Color& color) override {
        // Glyph quads carry their own positions, so the rect stays empty and only the number of
        // quads is kept.
        calls.push_back({"glyphs", {}, color, glyphs.size()});
    }
    void PushClip(const engine::ScreenRect& rect) override {
        ++clipDepth;
        calls.push_back({"clip", rect, {}, 0});
    }
    void PopClip() override {
        --clipDepth;
        calls.push_back({"unclip", {}, {}, 0});
    }
};

// An installed world stepped the way the app steps its frames (input, UI events, hooks, deferred
// destruction), on the default 720 x 1280 screen: one reference unit is one pixel.
class UiFixture : public ::testing::Test {
protected:
    // Runs before a derived fixture's SetUp, so canvases made there already see the default screen
    // size and no pointers left from another test.
    UiFixture() {
        engine::Time::Reset();
        engine::Input::Reset();
        engine::UiEventSystem::Reset();
        engine::Screen::SetSize(engine::Screen::kDefaultWidth, engine::Screen::kDefaultHeight);
    }
    ~UiFixture() override {
        // Objects go first, while the world is still installed as the service and the event system
        // still has its state. The members are destroyed only after this body ends.
        world_.DestroyAll();
        engine::Input::Reset();
        engine::UiEventSystem::Reset();
        engine::Screen::SetSize(engine::Screen::kDefaultWidth, engine::Screen::kDefaultHeight);
    }

    engine::World& World() { return world_; }

    SceneObject& MakeCanvas(const std::string& name = "Canvas", int sortOrder = 0) {
        SceneObject& object = World().CreateObject(name);
        object.AddBehaviour<engine::Canvas>().SetSortOrder(sortOrder);
        return object;
    }

    // A box at a pixel rectangle of a canvas-level parent (anchored bottom-left).
    static engine::RectTransform& Place(SceneObject& object, glm::vec2 min, glm::vec2 size) {
        engine::RectTransform& rect = engine::RectTransform::Of(object);
        // With both anchors on the parent's lower-left corner, the size delta is the size itself,
        // and the zero pivot makes the anchored position the box's own lower-left corner. For a
        // parent at 100,100, a box at 50,50 sized 50 by 50 covers 150 to 200 on both axes.
        rect.SetAnchors({0, 0}, {0, 0});
        rect.SetPivot({0, 0});
        rect.SetSizeDelta(size);
        rect.SetAnchoredPosition(min);
        return rect;
    }

    SceneObject& MakeBox(SceneObject& parent, const std::string& name, glm::vec2 min,
                         glm::vec2 size, bool hitTarget = true) {
        SceneObject& object = World().CreateObject(name, &parent);
        Place(object, min, size);
        // The image is what pointers hit. It blocks whatever lies beneath even when the box has no
        // handler.
        if (hitTarget) {
            object.AddBehaviour<engine::Image>();
        }
        return object;
    }

    // Feeding happens between frames; the app's frame applies it and routes UI events.
    void Down(glm::vec2 p, int id = 0) { Input::FeedPointerDown(id, p); }
    void Move(glm::vec2 p, int id = 0) { Input::FeedPointerMove(id, p); }
    void Up(glm::vec2 p, int id = 0) { Input::FeedPointerUp(id, p); }
    // The order matters: queued input is applied before events are routed, and routing runs before
    // the world's hooks, so behaviours see this frame's events. EndOfFrame comes last because
    // objects destroyed during the frame are removed there.
    void Frame() {
        engine::Time::BeginFrame(1.0f / 60.0f);
        Input::BeginFrame();
        engine::UiEventSystem::ProcessFrame();
        world_.RunFirstFrames();
        world_.RunFrame();
        world_.RunAfterFrame();
        world_.EndOfFrame();
    }
    // Press and release land in the same frame at the same point, so one call is enough for down,
    // up, click and exit, and no drag can start.
    void Tap(glm::vec2 p, int id = 0) {
        Down(p, id);
        Up(p, id);
        Frame();
    }

private:
    engine::World world_;
    // Declared after world_ so that it is destroyed first: the service is uninstalled before the
    // world it refers to is gone.
    const engine::Service<engine::World>::Scope worldInstalled_{world_};
};

}  // namespace uitest
