/*
 * Turns the live objects of a World into a DrawList for one frame: Build clears the list, gathers
 * the components, and lays out meshes, light and particles once for the whole frame. Each camera
 * then gets its own CameraPass, with meshes culled, sorted and batched for it, then sky, trails
 * and labels. The stages hand data on through members (lists_, items_, list_), so Gather must come
 * before PrepareItems, and both before the passes. Mesh buffers are obtained through the
 * MeshUploader given to Build. DrawList and its passes are emptied and refilled from frame to
 * frame rather than built anew.
 */
#include "engine/render/RenderFrontEnd.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <tuple>

#include <glm/common.hpp>
#include <glm/geometric.hpp>
#include <glm/gtc/matrix_transform.hpp>
#include <glm/matrix.hpp>

#include "engine/base/MathUtil.h"
#include "engine/render/Camera.h"
#include "engine/render/DirectionalLight.h"
#include "engine/render/Material.h"
#include "engine/render/Mesh.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/PostProcessProfile.h"
#include "engine/render/TextLabel3D.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/World.h"
#include "engine/time/Time.h"
#include "engine/ui/Font.h"

namespace engine {

namespace {

// When no light is in the scene: soft sun from above, a little from the right and
// from behind a camera looking along +z.
const glm::vec3 kDefaultLightDirection = glm::normalize(glm::vec3(-0.35f, -1.0f, 0.45f));
const Color kDefaultLightColor{1.0f, 0.98f, 0.94f, 1.0f};
constexpr float kDefaultLightIntensity = 0.8f;

// Drops alpha, for the light, ambient and sky colours, which are kept as three components.
glm::vec3 Rgb(const Color& c) {
    return {c.r, c.g, c.b};
}

// Sorts draws so that everything sharing mesh, sub-mesh and the per-draw material state
// lands in one instanced call; colour and emission travel per instance.
auto BatchKey(const std::uint64_t meshId, int subMesh, const Material& m) {
    // A material property that is set once per draw call has to be part of this key. AddInstances
    // takes such state from the first item of a batch, so items differing in a property left out
    // of the key would all be drawn with the first one's value.
    return std::make_tuple(meshId, subMesh, static_cast<int>(m.MainTexture()), m.Unlit(),
                           m.TextureOffset().x, m.TextureOffset().y, m.TextureScale().x,
                           m.TextureScale().y);
}

// Compares by the same key the opaque sort uses, so after sorting, equal items stand next to each
// other and a linear scan finds whole batches.
bool SameBatch(const auto& a, const auto& b) {
    return BatchKey(a->meshId, a->subMesh, *a->material) ==
           BatchKey(b->meshId, b->subMesh, *b->material);
}

}  // namespace

// Reads the six clip planes off the view-projection matrix. A point is inside when -w <= x <= w,
// and likewise for y and z; the left side rewritten as dot(row3 + row0, point) >= 0 is a plane
// whose inner side is positive. With a combined view-projection matrix the planes come out in
// world space.
Frustum::Frustum(const glm::mat4& m) {
    // glm indexes by column first, so a row has to be collected across the four columns.
    const auto row = [&m](int i) { return glm::vec4(m[0][i], m[1][i], m[2][i], m[3][i]); };
    planes_[0] = row(3) + row(0);
    planes_[1] = row(3) - row(0);
    planes_[2] = row(3) + row(1);
    planes_[3] = row(3) - row(1);
    planes_[4] = row(3) + row(2);
    planes_[5] = row(3) - row(2);
    for (glm::vec4& p : planes_) {
        const float length = glm::length(glm::vec3(p));
        // Unit normals make the plane equation give a distance in world units, which SphereVisible
        // compares with a radius. A plane with a zero normal is left undivided to avoid dividing
        // by zero.
        p = length > 0.0f ? p / length : p;
    }
}

bool Frustum::SphereVisible(const glm::vec3& c, float radius) const {
    for (const glm::vec4& p : planes_) {
        if (glm::dot(glm::vec3(p), c) + p.w < -radius) {
            return false;
        }
    }
    return true;
}

// Appends the sky as coloured triangles placed directly in screen coordinates. Each corner's
// colour follows from the view ray through it, so the gradient stays tied to the world's horizon
// as the camera turns.
void AppendSkyGrid(const glm::mat4& viewProj, const Color& skyTop, const Color& skyBottom,
                   std::vector<SpriteVertex>& out) {
    // Undoing the projection for a point on the near plane and one on the far plane, each divided
    // by its w, gives two world points on the same view ray; their difference is the ray's
    // direction.
    const glm::mat4 inverse = glm::inverse(viewProj);
    const glm::vec3 top = Rgb(skyTop);
    const glm::vec3 bottom = Rgb(skyBottom);
    // A grid corner's place on screen (-1..1 both ways).
    const auto at = [](int column, int row) {
        return glm::vec2(-1.0f + 2.0f * static_cast<float>(column) / kSkyColumns,
                         -1.0f + 2.0f * static_cast<float>(row) / kSkyRows);
    };
    // All corner blends are computed before any cell, stored row by row with kSkyColumns + 1
    // entries to a row. Neighbouring cells read the same value for a shared corner, so no seam
    // shows between them.
    std::array<float, (kSkyColumns + 1) * (kSkyRows + 1)> mixes{};
    for (int row = 0; row <= kSkyRows; ++row) {
        for (int column = 0; column <= kSkyColumns; ++column) {
            const glm::vec2 p = at(column, row);
            const glm::vec4 nearPoint = inverse * glm::vec4(p, -1.0f, 1.0f);
            const glm::vec4 farPoint = inverse * glm::vec4(p, 1.0f, 1.0f);
            const glm::vec3 direction =
                Normalize(glm::vec3(farPoint) / farPoint.w - glm::vec3(nearPoint) / nearPoint.w);
            // White at and below the horizon, light cyan overhead; the screen's top half
            // leans toward cyan as well, so a camera looking down still shows a gradient.
            const float t = glm::smoothstep(-0.1f, 0.6f, direction.y) +
                            0.45f * glm::smoothstep(0.0f, 1.0f, p.y);
            // The two terms can sum to 1.45, hence the clamp. A level ray (direction.y = 0)
            // through the middle of the screen gives about 0.055, because the first blend already
            // starts at -0.1.
            mixes[static_cast<std::size_t>(row * (kSkyColumns + 1) + column)] =
                std::clamp(t, 0.0f, 1.0f);
        }
    }
    const auto mixAt = [&mixes](int column, int row) {
        return mixes[static_cast<std::size_t>(row * (kSkyColumns + 1) + column)];
    };
    const auto corner = [&](int column, int row) {
        const glm::vec3 c = glm::mix(bottom, top, mixAt(column, row));
        const glm::vec2 p = at(column, row);
        // Depth 1 puts the sky at the far end of the depth range, behind the scene's geometry.
        out.push_back({p.x, p.y, 1.0f, 0.0f, 0.0f, c.r, c.g, c.b, 1.0f});
    };
    for (int row = 0; row < kSkyRows; ++row) {
        for (int column = 0; column < kSkyColumns; ++column) {
            // Where the corners are all bottom colour so is the cell: below the horizon's
            // blend and the screen's middle, both of which are convex in the direction.
            if (mixAt(column, row) + mixAt(column + 1, row) + mixAt(column, row + 1) +
                    mixAt(column + 1, row + 1) <=
                0.0f) {
                // The skipped cell shows the clear colour, which BuildPass sets to the same bottom
                // colour in Sky mode. The two have to stay equal or the edge of the grid becomes
                // visible.
                continue;
            }
            // Two triangles per cell, sharing the diagonal from (column, row) to (column + 1, row
            // + 1).
            corner(column, row);
            corner(column + 1, row);
            corner(column + 1, row + 1);
            corner(column, row);
            corner(column + 1, row + 1);
            corner(column, row + 1);
        }
    }
}

// A billboard label close to the camera is drawn no taller than this share of the screen's
// height: a sign the runner walks past stays a sign, not a wall of letters.
constexpr float kMaxLabelScreenHeight = 0.06f;

// Measures the label's height on screen and, if it is over the limit, shrinks all axes of scale by
// the same factor, so the letters keep their proportions. The position is left alone.
void CapLabelHeight(const glm::mat4& viewProj, const glm::quat& cameraRotation,
                    const TextLayoutResult& layout, const glm::vec3& position, glm::vec3& scale) {
    const float w = (viewProj * glm::vec4(position, 1.0f)).w;
    // A w of zero or less means the label is not in front of the camera; the division below would
    // be undefined or flip signs. The quads test also protects the front() calls.
    if (w <= 0.0f || layout.quads.empty()) {
        return;
    }
    // The billboard faces the camera: along its up the depth, and so w, stays the same.
    const glm::vec3 up = cameraRotation * glm::vec3(0.0f, 1.0f, 0.0f);
    // With a fourth component of 0 the translation drops out, leaving the change in clip y for one
    // world unit along the camera's up; dividing by w turns it into screen units.
    const float perUnit = std::abs((viewProj * glm::vec4(up, 0.0f)).y) / w;
    float bottom = layout.quads.front().p0.y;
    float top = layout.quads.front().p1.y;
    // Both corners feed both limits, so the result does not depend on which of p0 and p1 is the
    // upper one.
    for (const GlyphQuad& q : layout.quads) {
        bottom = std::min({bottom, q.p0.y, q.p1.y});
        top = std::max({top, q.p0.y, q.p1.y});
    }
    // Clip space spans 2 from the bottom of the screen to its top.
    const float share = (top - bottom) * std::abs(scale.y) * perUnit * 0.5f;
    // A share of 0.15 gives a factor of 0.06 / 0.15 = 0.4, which brings the label to exactly 0.06
    // of the screen's height.
    if (share > kMaxLabelScreenHeight) {
        scale *= kMaxLabelScreenHeight / share;
    }
}

// Slides a label sideways until its whole width lies inside the screen with a margin, shrinking it
// first if it is too wide to fit. Works on the position and scale it is handed, so BuildLabels
// calls it after CapLabelHeight: the width measured here must be the final one.
void KeepLabelOnScreen(const glm::mat4& viewProj, const glm::quat& cameraRotation,
                       const TextLayoutResult& layout, glm::vec3& position, glm::vec3& scale) {
    // A billboard lies in the camera's plane, so moving it along the camera's right changes
    // only its screen x.
    constexpr float kMargin = 0.04f;
    if (layout.quads.empty()) {
        return;
    }
    const glm::vec4 clip = viewProj * glm::vec4(position, 1.0f);
    // Only a label in view is kept whole; one behind the camera or past its clips is left.
    if (clip.w <= 0.0f || std::abs(clip.y) > clip.w || std::abs(clip.z) > clip.w) {
        return;
    }
    const glm::vec3 right = cameraRotation * glm::vec3(1.0f, 0.0f, 0.0f);
    // Screen x (-1..1) per world unit along the camera's right.
    const float perUnit = (viewProj * glm::vec4(right, 0.0f)).x / clip.w;
    // The shift is divided by perUnit at the end, so a value near zero would throw the label far
    // away.
    if (std::abs(perUnit) < 1e-6f) {
        return;
    }
    // Takes p0 as the left corner and p1 as the right corner of each glyph quad.
    float left = layout.quads.front().p0.x;
    float rightEdge = layout.quads.front().p1.x;
    for (const GlyphQuad& q : layout.quads) {
        left = std::min(left, q.p0.x);
        rightEdge = std::max(rightEdge, q.p1.x);
    }
    const float centre = clip.x / clip.w;
    const float a = centre + left * scale.x * perUnit;
    const float b = centre + rightEdge * scale.x * perUnit;
    // A negative scale.x or perUnit swaps the two ends, so they are put in order here.
    float low = std::min(a, b);
    float high = std::max(a, b);
    // All but a sliver off screen: left alone, rather than pulled in far from what it names.
    const float reach = 1.0f + (high - low) * 0.4f;
    // For a label centred on its position this leaves it alone once less than a tenth of its width
    // is in view: at width 0.4, reach is 1.16, and a centre there puts the near edge at 0.96.
    if (centre < -reach || centre > reach) {
        return;
    }
    const float room = 2.0f - 2.0f * kMargin;
    // The margins leave 1.92 of the screen's span of 2. A label 2.4 wide is scaled by 0.8, and its
    // ends move toward the centre by the same factor because the glyphs scale about the label's
    // position.
    if (high - low > room) {
        const float shrink = room / (high - low);
        scale *= shrink;
        low = centre + (low - centre) * shrink;
        high = centre + (high - centre) * shrink;
    }
    // After the shrink the label is no wider than the room, so at most one side can stick out.
    // Ends at -1.1 and -0.7 give a shift of 0.14 and land at -0.96 and -0.56.
    float shift = 0.0f;
    if (low < -1.0f + kMargin) {
        shift = -1.0f + kMargin - low;
    } else if (high > 1.0f - kMargin) {
        shift = 1.0f - kMargin - high;
    }
    // Dividing by perUnit turns the screen shift back into world units, and its sign picks the
    // right direction.
    position += right * (shift / perUnit);
}

// Resets the pass count but keeps the CameraPass objects, so AddPass can reuse them along with
// their storage.
void DrawList::Clear() {
    passCount_ = 0;
    grade = nullptr;
    particleData.clear();
    particles.clear();
    screenParticles.clear();
}

// Hands out the next pass, creating one only when more cameras are drawn than before. The matrix,
// clear settings and camera axes still hold old values here; BuildPass overwrites them.
CameraPass& DrawList::AddPass() {
    if (passCount_ == passes_.size()) {
        passes_.emplace_back();
    }
    CameraPass& pass = passes_[passCount_++];
    pass.instances.clear();
    pass.opaque.clear();
    pass.transparent.clear();
    pass.sky.clear();
    pass.trails.clear();
    // The batches stay and only their vertices go: a batch's index must keep matching its font's
    // index in labelFonts_.
    for (LabelBatch& batch : pass.labels) {
        batch.vertices.clear();
    }
    pass.glyphs = 0;
    return pass;
}

// --- frame ------------------------------------------------------------------------------

const DrawList& RenderFrontEnd::Build(World& world, const FrameSettings& settings,
                                      const glm::vec2& screenSize, MeshUploader& uploader) {
    // The new number lets RunBeforeDraw tell a new frame from a further camera of the same frame.
    ++frame_;
    list_.Clear();
    Gather(world);
    PrepareItems();
    Light();
    list_.ambientSky = Rgb(settings.ambientSky);
    list_.ambientGround = Rgb(settings.ambientGround);

    const ColorAdjustment* adjustment =
        lists_.profile ? lists_.profile->GetColorAdjustment() : nullptr;
    // Null stands for no grading at all: no profile, a profile without the effect, or one set to
    // neutral. Otherwise the pointer refers into the profile, so the list must not be used after
    // that effect is removed.
    list_.grade = adjustment != nullptr && !adjustment->IsNeutral() ? adjustment : nullptr;
    const auto scaledSide = [&settings](float side) {
        // The floor of 1 keeps a very small scale from giving a side of zero pixels.
        return std::max(1, static_cast<int>(std::lround(side * settings.sceneScale)));
    };
    const int width = static_cast<int>(screenSize.x);
    const int height = static_cast<int>(screenSize.y);
    const int sceneWidth = scaledSide(screenSize.x);
    const int sceneHeight = scaledSide(screenSize.y);
    // A 1920 x 1080 screen at scale 0.5 gives a 960 x 540 scene. A scale of 1 or more leaves
    // scaled false, and the scene keeps the screen's own size.
    list_.scaled = sceneWidth < width || sceneHeight < height;
    list_.sceneWidth = list_.scaled ? sceneWidth : width;
    list_.sceneHeight = list_.scaled ? sceneHeight : height;

    // Particle quads do not depend on the camera, so they are laid out once and not per pass.
    BuildParticles();
    for (const Camera* camera : lists_.cameras) {
        BuildPass(*camera, screenSize, uploader);
    }
    return list_;
}

void RenderFrontEnd::Gather(World& world) {
    lists_.renderers = world.Live<MeshRenderer>().Items();
    lists_.cameras = world.Live<Camera>().Items();
    lists_.emitters = world.Live<ParticleEmitter>().Items();
    lists_.trails = world.Live<TrailRenderer>().Items();
    lists_.labels = world.Live<TextLabel3D>().Items();
    const auto& lights = world.Live<DirectionalLight>().Items();
    // The scene is lit by one light, the first in the world's list; the profile below is chosen
    // the same way.
    lists_.light = lights.empty() ? nullptr : lights.front();
    const auto& profiles = world.Live<PostProcessProfile>().Items();
    lists_.profile = profiles.empty() ? nullptr : profiles.front();
    // Lower depth is built first. The stable sort keeps cameras of equal depth in the world's
    // order, so their passes do not swap from frame to frame.
    std::stable_sort(lists_.cameras.begin(), lists_.cameras.end(),
                     [](const Camera* a, const Camera* b) { return a->Depth() < b->Depth(); });
}

void RenderFrontEnd::Light() {
    if (lists_.light != nullptr) {
        // Direction() is the way the light travels; the list wants the way from a surface back to
        // the light, hence the minus. Intensity is folded into the colour.
        list_.toLight = -Normalize(lists_.light->Direction());
        list_.lightColor = Rgb(lists_.light->GetColor()) * lists_.light->Intensity();
    } else {
        list_.toLight = -kDefaultLightDirection;
        list_.lightColor = Rgb(kDefaultLightColor) * kDefaultLightIntensity;
    }
}

// Makes one DrawItem per sub-mesh that has indices, with everything that is the same for all
// cameras. BuildMeshes keeps pointers into items_, so the list must not change while passes are
// being built.
void RenderFrontEnd::PrepareItems() {
    items_.clear();
    for (MeshRenderer* r : lists_.renderers) {
        if (!r->Visible() || !r->HasMesh()) {
            continue;
        }
        const Mesh& mesh = *r->GetMesh();
        const glm::mat4 model = r->Object().WorldMatrix();
        const MeshBounds bounds = mesh.Bounds();
        // The lengths of the first three columns are the scales along the axes. Taking the largest
        // keeps the sphere around the mesh under uneven scaling: extents of length 0.87 scaled by
        // (1, 3, 1) give a radius of about 2.6.
        const float scale =
            std::max({glm::length(glm::vec3(model[0])), glm::length(glm::vec3(model[1])),
                      glm::length(glm::vec3(model[2]))});
        DrawItem item;
        item.renderer = r;
        item.mesh = &mesh;
        item.meshId = mesh.Id();
        item.model = model;
        item.center = glm::vec3(model * glm::vec4(bounds.Center(), 1.0f));
        item.radius = glm::length(bounds.Extents()) * scale;
        const int subMeshes = std::max(mesh.SubMeshCount(), 1);
        for (int s = 0; s < subMeshes; ++s) {
            const SubMesh sub = mesh.GetSubMesh(s);
            if (sub.indexCount <= 0) {
                continue;
            }
            item.subMesh = s;
            item.indexStart = sub.indexStart;
            item.indexCount = sub.indexCount;
            item.material = &r->MaterialForSubMesh(s);
            item.opacity = r->Opacity();
            // A renderer faded through its opacity has to be blended and sorted by distance even
            // when its material is opaque.
            item.transparent = item.material->IsTransparent() || item.opacity < 0.999f;
            items_.push_back(item);
        }
    }
}

// Brings a visible item's mesh up to date and fetches its GPU buffers; false means there is
// nothing to draw. The hook runs before the upload so that the upload sees the vertices it wrote.
bool RenderFrontEnd::Ready(DrawItem& item, MeshUploader& uploader) {
    item.renderer->RunBeforeDraw(frame_);
    item.gpu = uploader.Upload(*item.mesh);
    if (item.gpu == nullptr) {
        return false;
    }
    // The hook may have rebuilt the mesh.
    const SubMesh sub = item.mesh->GetSubMesh(item.subMesh);
    item.indexStart = sub.indexStart;
    item.indexCount = sub.indexCount;
    return item.indexCount > 0;
}

void RenderFrontEnd::BuildPass(const Camera& camera, const glm::vec2& size,
                               MeshUploader& uploader) {
    CameraPass& pass = list_.AddPass();
    pass.viewProj = camera.ViewProjection(size);
    pass.clear = camera.ClearMode();
    // In Sky mode the clear paints the bottom colour, which fills the cells AppendSkyGrid leaves
    // out.
    pass.clearColor = pass.clear == CameraClear::Sky ? camera.SkyBottom() : camera.ClearColor();
    const glm::quat rotation = camera.Object().Rotation();
    pass.right = rotation * glm::vec3(1.0f, 0.0f, 0.0f);
    pass.up = rotation * glm::vec3(0.0f, 1.0f, 0.0f);
    const glm::vec3 eye = camera.Object().Position();
    BuildMeshes(pass, pass.viewProj, eye, uploader);
    if (pass.clear == CameraClear::Sky) {
        AppendSkyGrid(pass.viewProj, camera.SkyTop(), camera.SkyBottom(), pass.sky);
    }
    BuildTrails(pass, eye);
    BuildLabels(pass, rotation);
}

// Adds one MeshBatch for items[begin, end) and appends their instances to the pass. The range must
// not be empty, since the first item supplies the shared state. Opaque and transparent batches
// share pass.instances, each holding its start and count within it.
void RenderFrontEnd::AddInstances(CameraPass& pass, const std::vector<DrawItem*>& items,
                                  std::size_t begin, std::size_t end, std::vector<MeshBatch>& out) {
    const DrawItem& first = *items[begin];
    const Material& m = *first.material;
    out.push_back({first.gpu, first.meshId, first.subMesh, first.indexStart, first.indexCount,
                   m.MainTexture(), m.TextureScale(), m.TextureOffset(), m.Unlit(),
                   pass.instances.size(), end - begin});
    for (std::size_t i = begin; i < end; ++i) {
        const DrawItem& d = *items[i];
        glm::vec4 color = d.material->GetColor().ToVec4();
        color.a *= d.opacity;
        pass.instances.push_back({d.model, color, d.material->Emission().ToVec4()});
    }
}

void RenderFrontEnd::BuildMeshes(CameraPass& pass, const glm::mat4& viewProj, const glm::vec3& eye,
                                 MeshUploader& uploader) {
    const Frustum frustum(viewProj);
    opaque_.clear();
    transparent_.clear();
    for (DrawItem& item : items_) {
        // The frustum test comes first, so hooks and uploads are not run for what this camera
        // cannot see.
        if (frustum.SphereVisible(item.center, item.radius) && Ready(item, uploader)) {
            (item.transparent ? transparent_ : opaque_).push_back(&item);
        }
    }
    // Opaque first, grouped into batches; then transparent from far to near.
    std::stable_sort(opaque_.begin(), opaque_.end(), [](const DrawItem* a, const DrawItem* b) {
        return BatchKey(a->meshId, a->subMesh, *a->material) <
               BatchKey(b->meshId, b->subMesh, *b->material);
    });
    // Blending needs the farther surface drawn first, so distance outranks batching here.
    std::stable_sort(transparent_.begin(), transparent_.end(),
                     [&eye](const DrawItem* a, const DrawItem* b) {
                         return glm::distance(a->center, eye) > glm::distance(b->center, eye);
                     });

    // Each opaque batch goes by its nearest instance centre: what is in front fills the
    // depth buffer first, so the pixels it hides are never shaded. A batch with a surface
    // bigger than its distance (a ground the camera stands over) goes after the rest: its
    // centre says little of what it covers, and the shapes standing on it hide part of it.
    runs_.clear();
    for (std::size_t begin = 0; begin < opaque_.size();) {
        std::size_t end = begin;
        float nearest = std::numeric_limits<float>::max();
        bool big = false;
        // The end == begin test takes the first item without a comparison, so a run holds at least
        // one item and the outer loop moves on.
        while (end < opaque_.size() && (end == begin || SameBatch(opaque_[begin], opaque_[end]))) {
            const float distance = glm::distance(opaque_[end]->center, eye);
            nearest = std::min(nearest, distance);
            big = big || opaque_[end]->radius > distance;
            ++end;
        }
        runs_.push_back({begin, end, nearest, big});
        begin = end;
    }
    std::stable_sort(runs_.begin(), runs_.end(), [](const Run& a, const Run& b) {
        // Big runs come last, and within each group the nearest comes first. A ground of radius 50
        // whose centre is 5 away is big, so a crate of radius 1 at distance 8 is still drawn
        // before it.
        return a.big != b.big ? b.big : a.nearest < b.nearest;
    });
    for (const Run& run : runs_) {
        AddInstances(pass, opaque_, run.begin, run.end, pass.opaque);
    }
    for (std::size_t begin = 0; begin < transparent_.size();) {
        std::size_t end = begin + 1;
        // Only neighbours are merged, which keeps the far-to-near order: items keyed A, A, B, A
        // become three batches.
        while (end < transparent_.size() && SameBatch(transparent_[begin], transparent_[end])) {
            ++end;
        }
        AddInstances(pass, transparent_, begin, end, pass.transparent);
        begin = end;
    }
}

// Ribbons are built anew for each pass because their shape depends on the eye position.
void RenderFrontEnd::BuildTrails(CameraPass& pass, const glm::vec3& eye) {
    if (lists_.trails.empty()) {
        return;
    }
    ribbon_.clear();
    const double now = Time::Now();
    for (const TrailRenderer* trail : lists_.trails) {
        trail->BuildRibbon(eye, now, ribbon_);
    }
    for (const RibbonVertex& v : ribbon_) {
        // The texture coordinates are the same for all vertices, so the colour alone varies along
        // the ribbon.
        pass.trails.push_back({v.position.x, v.position.y, v.position.z, 0.5f, 0.5f, v.color.r,
                               v.color.g, v.color.b, v.color.a});
    }
}

void RenderFrontEnd::BuildLabels(CameraPass& pass, const glm::quat& cameraRotation) {
    // Every label's glyphs go into one batch per font atlas (bold and regular: two draws at
    // most), each batch keeping the labels' order. The batches go in the order the fonts
    // were first used, the same for every camera and frame.
    const auto batchFor = [this, &pass](const Font& font) -> std::vector<SpriteVertex>& {
        const auto found = std::find(labelFonts_.begin(), labelFonts_.end(), &font);
        const auto index = static_cast<std::size_t>(found - labelFonts_.begin());
        if (found == labelFonts_.end()) {
            // Fonts are remembered by address from frame to frame, so a font that has been drawn
            // must outlive this object.
            labelFonts_.push_back(&font);
        }
        // A pass may lack batches for fonts first met in another pass. Adding empty ones up to the
        // full count keeps its indices in line with labelFonts_.
        while (pass.labels.size() < labelFonts_.size()) {
            pass.labels.push_back({labelFonts_[pass.labels.size()], {}});
        }
        return pass.labels[index].vertices;
    };
    for (const TextLabel3D* label : lists_.labels) {
        const TextLayoutResult& layout = label->Layout();
        if (layout.quads.empty()) {
            continue;
        }
        const SceneObject& object = label->Object();
        glm::mat4 toWorld = object.WorldMatrix();
        // A billboard drops its own rotation for the camera's, while its world position and scale
        // are kept apart so the two helpers can adjust them before the matrix is put together.
        if (label->Billboard()) {
            glm::vec3 scale = object.LossyScale();
            glm::vec3 position = object.Position();
            CapLabelHeight(pass.viewProj, cameraRotation, layout, position, scale);
            if (label->KeepOnScreen()) {
                KeepLabelOnScreen(pass.viewProj, cameraRotation, layout, position, scale);
            }
            toWorld = glm::translate(glm::mat4(1.0f), position) * glm::mat4_cast(cameraRotation) *
                      glm::scale(glm::mat4(1.0f), scale);
        }
        const Font* font = nullptr;
        std::vector<SpriteVertex>* out = nullptr;
        for (std::size_t i = 0; i < layout.quads.size(); ++i) {
            const GlyphQuad& q = layout.quads[i];
            const GlyphStyle& style = layout.styles[i];
            if (style.font == nullptr) {
                continue;
            }
            // The batch is looked up again only when the font changes. Looking up another font may
            // add batches and move the existing ones, so out is replaced then and not kept across
            // fonts.
            if (style.font != font || out == nullptr) {
                font = style.font;
                out = &batchFor(*font);
            }
            Color c = style.hasColor ? style.color : label->GetColor();
            c.a *= label->GetColor().a;
            const auto corner = [&](float x, float y, float u, float v) {
                // Glyphs are flat in the label's own plane and are moved to world space here, so
                // labels with different transforms can share one batch.
                const glm::vec4 p = toWorld * glm::vec4(x, y, 0.0f, 1.0f);
                out->push_back({p.x, p.y, p.z, u, v, c.r, c.g, c.b, c.a});
            };
            corner(q.p0.x, q.p0.y, q.uv0.x, q.uv0.y);
            corner(q.p1.x, q.p0.y, q.uv1.x, q.uv0.y);
            corner(q.p1.x, q.p1.y, q.uv1.x, q.uv1.y);
            corner(q.p0.x, q.p0.y, q.uv0.x, q.uv0.y);
            corner(q.p1.x, q.p1.y, q.uv1.x, q.uv1.y);
            corner(q.p0.x, q.p1.y, q.uv0.x, q.uv1.y);
        }
        pass.glyphs += static_cast<int>(layout.quads.size());
    }
}

void RenderFrontEnd::BuildParticles() {
    for (const ParticleEmitter* emitter : lists_.emitters) {
        if (emitter->ParticleCount() == 0) {
            continue;
        }
        quads_.clear();
        emitter->CollectQuads(quads_);
        // Screen particles are already in pixels and go to their own list as rectangles: size 8 at
        // (100, 50) covers 96..104 by 46..54.
        if (emitter->Space() == ParticleSpace::Screen) {
            for (const ParticleQuad& q : quads_) {
                const glm::vec2 half(q.size * 0.5f);
                const glm::vec2 c(q.center);
                list_.screenParticles.push_back(
                    {ScreenRect{c - half, c + half}, emitter->Texture(), q.color});
            }
            continue;
        }
        // Each particle takes two entries in particleData, so half its size is the index of the
        // next particle. After an emitter with 3 quads the size is 6 and the next batch starts at
        // 3. This has to be read before the loop below appends.
        list_.particles.push_back({list_.particleData.size() / 2, quads_.size(), emitter->Texture(),
                                   emitter->Additive()});
        for (const ParticleQuad& q : quads_) {
            // Centre and size share the first entry and the colour fills the second; this order
            // and the count of two must match the division above.
            list_.particleData.emplace_back(q.center, q.size);
            list_.particleData.push_back(q.color.ToVec4());
        }
    }
}

}  // namespace engine
