/*
 * Builds a demo scene in code and supplies the behaviours that run it. BuildShowcase makes the
 * world first, then hands the particle emitter and the ball to BuildScreenUi, so both must exist
 * before the slider and button are wired to them. From then on the scene runs by itself: input
 * moves the walker in OnFrame, the camera trails it in AfterFrame, and trigger events recolour the
 * pad. The camera and the UI callbacks hold ObjectRefs that they test before use, while the other
 * behaviours hold plain pointers whose targets must outlive them.
 */
#include "content/showcase/Showcase.h"

#include <memory>

#include "engine/base/Color.h"
#include "engine/base/MathUtil.h"
#include "engine/input/Input.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/CharacterController.h"
#include "engine/physics/PhysicsBody.h"
#include "engine/render/Camera.h"
#include "engine/render/DirectionalLight.h"
#include "engine/render/Material.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/ParticleEmitter.h"
#include "engine/render/Primitives.h"
#include "engine/render/TextLabel3D.h"
#include "engine/render/TrailRenderer.h"
#include "engine/scene/World.h"
#include "engine/time/Time.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"

namespace content {

namespace {

using engine::Color;
using engine::SceneObject;

// World units per second at full input; the direction is capped at length 1 before this multiplies
// it.
constexpr float kWalkSpeed = 6.0f;
// Pixels of drag that give full speed.
constexpr float kDragForFullSpeed = 120.0f;

// Walks with the arrow keys, or toward where the pointer is dragged from its press.
class ShowcaseWalker : public engine::Behaviour {
public:
    // OnFrame uses the result untested, so the object needs a CharacterController; BuildShowcase
    // adds it ahead of this behaviour.
    void OnCreate() override { controller_ = Object().GetBehaviour<engine::CharacterController>(); }

    // Adds keys and drag into one direction on the ground plane, caps it, then moves twice:
    // across, then down. Opposite keys cancel out, and a drag can add to or work against a held
    // key.
    void OnFrame() override {
        using engine::Input;
        using engine::Key;
        glm::vec3 direction(0.0f);
        if (Input::KeyHeld(Key::Right))
            direction.x += 1.0f;
        if (Input::KeyHeld(Key::Left))
            direction.x -= 1.0f;
        if (Input::KeyHeld(Key::Up))
            direction.z += 1.0f;
        if (Input::KeyHeld(Key::Down))
            direction.z -= 1.0f;
        const glm::vec2 pointer(Input::PointerPosition());
        // The press point is stored before the held test, so a drag starts from zero on the frame
        // of the press instead of being measured from the previous press.
        if (Input::PointerDown()) {
            pressAt_ = pointer;
        }
        if (Input::PointerHeld()) {
            // A drag of 60 pixels to the right gives 0.5, half speed; 240 pixels gives 2 and is
            // cut to 1 below. Screen x and y become world x and z directly, without regard to the
            // camera's heading.
            const glm::vec2 drag = (pointer - pressAt_) / kDragForFullSpeed;
            direction += glm::vec3(drag.x, 0.0f, drag.y);
        }
        // Right and Up together give (1, 0, 1), about 1.41 long, which is cut to 1 so that
        // diagonals are no faster. Shorter vectors keep their length, which leaves a small drag
        // its slow walk and keeps a zero vector away from normalize.
        if (glm::length(direction) > 1.0f) {
            direction = glm::normalize(direction);
        }
        const float dt = engine::Time::DeltaTime();
        // On the ground the fall speed stays at -1 instead of 0, so the downward move below keeps
        // pressing the walker onto the floor. In the air it builds up: half a second after leaving
        // the ground it is about -5.9.
        fall_ = controller_->IsGrounded() ? -1.0f : fall_ - 9.81f * dt;
        controller_->Move(direction * kWalkSpeed * dt);
        controller_->Move(glm::vec3(0.0f, fall_ * dt, 0.0f));
        // A zero vector has no heading, so a walker at rest keeps facing the way it last went.
        if (!engine::IsZero(direction)) {
            Object().SetForward(direction);
        }
    }

private:
    engine::CharacterController* controller_ = nullptr;
    glm::vec2 pressAt_{0.0f};
    float fall_ = 0.0f;
};

// Keeps the camera behind and above its target.
class ShowcaseFollow : public engine::Behaviour {
public:
    explicit ShowcaseFollow(SceneObject& target) : target_(&target) {}
    // The walker moves in OnFrame; following in AfterFrame lets the camera work from the position
    // already reached in this frame.
    void AfterFrame() override {
        if (!target_) {
            return;
        }
        // The offset is in world axes and does not turn with the target, so the camera does not
        // swing round when the walker changes direction.
        const glm::vec3 goal = target_->Position() + glm::vec3(0.0f, 9.0f, -11.0f);
        // At 60 frames per second t is about 0.067, so each frame closes about 7% of the remaining
        // gap. The clamp matters for frames longer than 0.25 seconds, where t would pass 1 and
        // carry the camera beyond the goal.
        const float t = engine::Clamp01(engine::Time::DeltaTime() * 4.0f);
        Object().SetPosition(engine::Lerp(Object().Position(), goal, t));
        // Aimed after the move, from the new position, at a point one unit above the target's
        // origin.
        Object().SetForward(target_->Position() + glm::vec3(0, 1, 0) - Object().Position());
    }

private:
    engine::ObjectRef<SceneObject> target_;
};

// Lights up its pad while anything with a body stands on it.
class ColorZone : public engine::Behaviour {
public:
    ColorZone(engine::MeshRenderer& pad, Color lit) : pad_(&pad), lit_(lit) {}
    // The pad's starting colour is remembered here, before any visitor can change it, and is what
    // the last exit restores.
    void OnCreate() override { idle_ = pad_->GetColor(); }
    void OnTriggerEnter(engine::Collider&) override {
        // Counts visitors so that overlapping visits work: the first takes the count from 0 to 1
        // and lights the pad, a second makes it 2 and changes nothing. When one leaves it is 1 and
        // the pad stays lit; at 0 the idle colour returns.
        if (inside_++ == 0) {
            pad_->SetColor(lit_);
        }
    }
    void OnTriggerExit(engine::Collider&) override {
        // The count is lowered before the test, so only the last one out matches. This relies on
        // every exit having had its enter.
        if (--inside_ == 0) {
            pad_->SetColor(idle_);
        }
    }

private:
    engine::MeshRenderer* pad_;
    Color lit_;
    Color idle_;
    int inside_ = 0;
};

// Turns slowly about y, so the light plays over the shapes.
class Spin : public engine::Behaviour {
public:
    // The sign sets the direction: the crate's 20 takes 18 seconds a turn, and the ring's -45
    // takes 8 seconds the other way.
    explicit Spin(float degreesPerSecond) : speed_(degreesPerSecond) {}
    void OnFrame() override {
        glm::vec3 euler = Object().EulerAngles();
        euler.y += speed_ * engine::Time::DeltaTime();
        Object().SetEulerAngles(euler);
    }
    float speed_;
};

std::shared_ptr<engine::Material> Flat(const char* name, const char* hex) {
    return std::make_shared<engine::Material>(name, Color::FromHex(hex));
}

// Gives the object a look only, with no collider; the ground adds its own afterwards. Returning
// the object lets callers scale it, parent it or add behaviours.
SceneObject& Shape(engine::World& world, const char* name, std::shared_ptr<engine::Mesh> mesh,
                   const char* hex, glm::vec3 position) {
    SceneObject& o = world.CreateObject(name);
    o.SetPosition(position);
    o.AddBehaviour<engine::MeshRenderer>(std::move(mesh), Flat(name, hex));
    return o;
}

void BuildScreenUi(engine::World& world, engine::ParticleEmitter& sparks, SceneObject& sphere) {
    SceneObject& canvasObject = world.CreateObject("Showcase UI");
    canvasObject.AddBehaviour<engine::Canvas>();
    engine::RectTransform::Of(canvasObject).Stretch();

    SceneObject& panel = world.CreateObject("Panel", &canvasObject);
    auto& panelRect = engine::RectTransform::Of(panel);
    panelRect.SetAnchors({0.0f, 0.0f}, {1.0f, 0.0f});
    panelRect.SetPivot({0.5f, 0.0f});
    // The anchors span the full width, so the width here is a difference: -40 leaves 20 free on
    // each side. Vertically the anchors meet, so 200 is the height itself.
    panelRect.SetSizeDelta({-40.0f, 200.0f});
    panelRect.SetAnchoredPosition({0.0f, 20.0f});
    panel.AddBehaviour<engine::Image>().SetColor(Color{1.0f, 1.0f, 1.0f, 0.85f});

    SceneObject& title = world.CreateObject("Title", &panel);
    auto& titleRect = engine::RectTransform::Of(title);
    titleRect.SetAnchors({0.0f, 1.0f}, {1.0f, 1.0f});
    titleRect.SetPivot({0.5f, 1.0f});
    titleRect.SetSizeDelta({-40.0f, 50.0f});
    titleRect.SetAnchoredPosition({0.0f, -10.0f});
    auto& titleText = title.AddBehaviour<engine::Text>();
    titleText.SetText("<b>Engine showcase</b>: arrows or drag to walk");
    titleText.SetFontSize(28);
    titleText.SetColor(Color::FromHex("#1F2937"));

    SceneObject& sliderObject = world.CreateObject("Size", &panel);
    auto& sliderRect = engine::RectTransform::Of(sliderObject);
    sliderRect.SetAnchors({0.0f, 0.0f}, {0.6f, 0.0f});
    sliderRect.SetPivot({0.0f, 0.0f});
    // On a panel 680 wide, the left 0.6 is 408; less 40 that is 368, running from 20 to 388. The
    // button shares out the remaining 272 the same way, from 428 to 660.
    sliderRect.SetSizeDelta({-40.0f, 40.0f});
    sliderRect.SetAnchoredPosition({20.0f, 40.0f});
    auto& slider = sliderObject.AddBehaviour<engine::Slider>();
    slider.SetMinValue(0.5f);
    slider.SetMaxValue(2.0f);
    // Starts at the ball's unscaled size, so the slider and the ball agree without a callback.
    slider.SetValueWithoutNotify(1.0f);
    slider.SetColors(Color::FromHex("#CBD5E1"), Color::FromHex("#38BDF8"), Color::White());
    // The callback outlives this function, so it captures a reference that can be tested; once the
    // ball is gone, moving the slider does nothing.
    engine::ObjectRef<SceneObject> sphereRef(sphere);
    slider.OnValueChanged().Add([sphereRef](float size) {
        if (sphereRef) {
            sphereRef->SetLocalScale(size);
        }
    });

    SceneObject& buttonObject = world.CreateObject("Sparks", &panel);
    auto& buttonRect = engine::RectTransform::Of(buttonObject);
    buttonRect.SetAnchors({0.6f, 0.0f}, {1.0f, 0.0f});
    buttonRect.SetPivot({0.5f, 0.0f});
    buttonRect.SetSizeDelta({-40.0f, 70.0f});
    buttonRect.SetAnchoredPosition({0.0f, 25.0f});
    auto& buttonImage = buttonObject.AddBehaviour<engine::Image>();
    buttonImage.SetColor(Color::FromHex("#FACC15"));
    auto& button = buttonObject.AddBehaviour<engine::Button>();
    button.SetTargetGraphic(&buttonImage);
    SceneObject& label = world.CreateObject("Label", &buttonObject);
    engine::RectTransform::Of(label).Stretch();
    auto& labelText = label.AddBehaviour<engine::Text>();
    labelText.SetText("<b>Sparks</b>");
    labelText.SetFontSize(30);
    labelText.SetAlignment(engine::TextAlignment::MiddleCenter);
    labelText.SetColor(Color::FromHex("#1F2937"));
    engine::ObjectRef<engine::ParticleEmitter> sparksRef(sparks);
    button.OnClick().Add([sparksRef] {
        if (sparksRef) {
            // A burst on top of the steady stream: at 20 particles per second, 40 is two seconds'
            // worth at once.
            sparksRef->Emit(40);
        }
    });
}

}  // namespace

void BuildShowcase(engine::World& world) {
    SceneObject& sun = world.CreateObject("Sun");
    sun.SetEulerAngles({50.0f, 30.0f, 0.0f});
    sun.AddBehaviour<engine::DirectionalLight>();

    // A unit cube stretched to 40 x 1 x 40 and centred at -0.5, which puts its top at y = 0. The
    // heights of the other objects count from there: the 1.5 crate rests on it with its centre at
    // 0.75.
    SceneObject& ground =
        Shape(world, "Ground", engine::Primitives::Cube(1.0f), "#7BD389", {0.0f, -0.5f, 0.0f});
    ground.SetLocalScale({40.0f, 1.0f, 40.0f});
    // Sized before scaling, like the unit mesh, so the object's scale stretches both alike.
    ground.AddBehaviour<engine::BoxCollider>(glm::vec3(1.0f));

    Shape(world, "Crate", engine::Primitives::Cube(1.5f), "#F97316", {-5.0f, 0.75f, 4.0f})
        .AddBehaviour<Spin>(20.0f);
    SceneObject& sphere = Shape(world, "Ball", engine::Primitives::Sphere(1.0f, 20, 14), "#38BDF8",
                                {4.0f, 1.0f, 5.0f});
    Shape(world, "Pillar", engine::Primitives::Cylinder(0.6f, 3.0f, 16), "#A855F7",
          {-7.0f, 1.5f, -2.0f});
    Shape(world, "Ring", engine::Primitives::Torus(1.0f, 0.25f, 24, 8), "#FACC15",
          {6.0f, 1.5f, -3.0f})
        .AddBehaviour<Spin>(-45.0f);

    // The zone: a flat pad with a trigger volume above it.
    SceneObject& pad =
        Shape(world, "Zone", engine::Primitives::Cube(1.0f), "#E5E7EB", {0.0f, 0.02f, 6.0f});
    // Spans y from -0.005 to 0.045: slightly sunk, so no gap shows and its underside does not
    // share a plane with the ground.
    pad.SetLocalScale({4.0f, 0.05f, 4.0f});
    auto& padRenderer = *pad.GetBehaviour<engine::MeshRenderer>();
    // Kept apart from the pad, whose 0.05 height scale would flatten the volume. The box covers
    // the pad's 4 x 4 footprint and reaches from y = 0 to 2.
    SceneObject& zone = world.CreateObject("Zone Trigger");
    zone.SetPosition({0.0f, 1.0f, 6.0f});
    zone.AddBehaviour<engine::BoxCollider>(glm::vec3(4.0f, 2.0f, 4.0f)).SetTrigger(true);
    zone.AddBehaviour<ColorZone>(padRenderer, Color::FromHex("#22C55E"));

    SceneObject& label = world.CreateObject("Zone Label");
    label.SetPosition({0.0f, 2.6f, 6.0f});
    auto& text = label.AddBehaviour<engine::TextLabel3D>("Walk in here");
    text.SetFontSize(0.8f);
    text.SetColor(Color::FromHex("#1F2937"));
    text.SetBold(true);
    text.SetBillboard(true);

    // The walker: a capsule with a face, a trail and dust.
    SceneObject& walker = world.CreateObject("Walker");
    walker.SetTag("Player");
    walker.SetPosition({0.0f, 1.1f, 0.0f});
    walker.AddBehaviour<engine::MeshRenderer>(engine::Primitives::Capsule(0.5f, 2.0f),
                                              Flat("Walker", "#3B82F6"));
    // Kinematic, so the controller's moves set the position and forces do not.
    walker.AddBehaviour<engine::PhysicsBody>().SetKinematic(true);
    walker.AddBehaviour<engine::CharacterController>();
    walker.AddBehaviour<ShowcaseWalker>();
    auto& trail = walker.AddBehaviour<engine::TrailRenderer>();
    trail.SetTrailTime(0.6f);
    // The tail is the same blue with zero alpha, so the trail fades out without shifting in hue.
    trail.SetColor(Color::FromHex("#38BDF8"), Color{0.22f, 0.74f, 0.97f, 0.0f});
    SceneObject& face =
        Shape(world, "Face", engine::Primitives::Sphere(0.18f), "#FFFFFF", {0.0f, 0.0f, 0.0f});
    // The face keeps its local values instead of its world place, and is then set towards +z so
    // that it shows which way the walker is heading.
    face.SetParent(&walker, false);
    face.SetLocalPosition({0.0f, 0.5f, 0.45f});

    SceneObject& sparksObject = world.CreateObject("Sparks");
    sparksObject.SetPosition({4.0f, 2.2f, 5.0f});
    auto& sparks = sparksObject.AddBehaviour<engine::ParticleEmitter>();
    sparks.SetRateOverTime(20.0f);

    SceneObject& camera = world.CreateObject("Main Camera");
    camera.SetPosition({0.0f, 9.0f, -11.0f});
    // Points from the camera to (0, 1, 0), close to where ShowcaseFollow will aim, so the view
    // does not jump on the first frame.
    camera.SetForward(glm::vec3(0.0f, -8.0f, 11.0f));
    camera.AddBehaviour<engine::Camera>().SetFieldOfView(55.0f);
    camera.AddBehaviour<ShowcaseFollow>(walker);

    BuildScreenUi(world, sparks, sphere);
}

}  // namespace content
