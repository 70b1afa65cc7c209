/*
 * Draws a frame of the world with OpenGL: it gathers the live components, turns mesh renderers
 * into draw items, draws them for each camera in depth order, and paints the UI on top. The scene
 * goes straight to the screen, or through an offscreen target when colour adjustment or a reduced
 * scene scale calls for it. For each camera the opaque mesh pass builds the visible list and the
 * instance buffer that the transparent pass reuses, so it has to run first. Meshes are uploaded
 * when first seen in view and again when their revision changes.
 */
#include "engine/render/GlBackend.h"

#include <epoxy/gl.h>

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <string>
#include <tuple>

#include <glm/common.hpp>
#include <glm/geometric.hpp>
#include <glm/gtc/matrix_transform.hpp>
#include <glm/gtc/quaternion.hpp>
#include <glm/gtc/type_ptr.hpp>

#include "engine/base/DriverAllocationsIgnored.h"
#include "engine/base/Log.h"
#include "engine/base/MathUtil.h"
#include "engine/input/Screen.h"
#include "engine/render/Camera.h"
#include "engine/render/DirectionalLight.h"
#include "engine/render/GlUiPainter.h"
#include "engine/render/GlUtil.h"
#include "engine/render/Mesh.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/ParticleEmitter.h"
#include "engine/render/PostProcessProfile.h"
#include "engine/render/ProceduralTextures.h"
#include "engine/render/Shaders.h"
#include "engine/render/TextLabel3D.h"
#include "engine/render/TrailRenderer.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/World.h"
#include "engine/time/Time.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Font.h"

namespace engine {

namespace {

// Attribute locations shared by every layout (see Shaders.h).
constexpr GLuint kPosition = 0;
constexpr GLuint kNormal = 1;
constexpr GLuint kUv = 2;
constexpr GLuint kInstance = 3;  // 3..6 matrix columns, or centre + size
constexpr GLuint kColor = 7;
constexpr GLuint kEmission = 8;

// When no light is in the scene: soft sun from above, a little from the right and
// from behind a camera looking along +z.
const glm::vec3 kDefaultLightDirection = glm::normalize(glm::vec3(-0.35f, -1.0f, 0.45f));
const Color kDefaultLightColor{1.0f, 0.98f, 0.94f, 1.0f};
constexpr float kDefaultLightIntensity = 0.8f;

// While a buffer is bound, GL reads the pointer argument of its attribute and index calls as a
// byte offset into that buffer.
const void* Offset(std::size_t bytes) {
    return reinterpret_cast<const void*>(bytes);
}

glm::vec3 Rgb(const Color& c) {
    return {c.r, c.g, c.b};
}

// Sorts draws so that everything sharing mesh, sub-mesh and the per-draw material state
// lands in one instanced call; colour and emission travel per instance.
auto BatchKey(const std::uint64_t meshId, int subMesh, const Material& m) {
    // DrawInstances sets these values once, from the first item of a batch. A new per-draw setting
    // has to join the key, or the rest of the batch would be drawn with the first item's value.
    return std::make_tuple(meshId, subMesh, static_cast<int>(m.MainTexture()), m.Unlit(),
                           m.TextureOffset().x, m.TextureOffset().y, m.TextureScale().x,
                           m.TextureScale().y);
}

// Batches are runs of neighbours in the visible list, so the order decides how many there are:
// keys A A B A make three draws, sorted A A A B two.
bool SameBatch(const auto& a, const auto& b) {
    return BatchKey(a->meshId, a->subMesh, *a->material) ==
           BatchKey(b->meshId, b->subMesh, *b->material);
}

// The six clip planes of a view-projection matrix in world space, facing inward: a point has a
// positive distance to a plane when it is on the visible side of it.
struct Frustum {
    glm::vec4 planes[6];

    explicit Frustum(const glm::mat4& m) {
        // glm stores columns, so a row is collected across them. A point is inside when -w <= x,
        // y, z <= w; the left side, x + w >= 0, is therefore row 3 plus row 0, and the right side,
        // w - x >= 0, is row 3 minus row 0.
        const auto row = [&m](int i) { return glm::vec4(m[0][i], m[1][i], m[2][i], m[3][i]); };
        planes[0] = row(3) + row(0);
        planes[1] = row(3) - row(0);
        planes[2] = row(3) + row(1);
        planes[3] = row(3) - row(1);
        planes[4] = row(3) + row(2);
        planes[5] = row(3) - row(2);
        for (glm::vec4& p : planes) {
            // With a unit normal the plane equation gives a distance in world units, which
            // SphereVisible can compare with a radius. A plane without a direction is left as it
            // is rather than divided by zero.
            const float length = glm::length(glm::vec3(p));
            p = length > 0.0f ? p / length : p;
        }
    }

    // Errs towards drawing: a sphere just outside a corner of the view may pass, but one that
    // reaches into the view is not rejected. With radius 2, a centre 1.5 behind a plane passes and
    // one 2.5 behind it fails.
    bool SphereVisible(const glm::vec3& c, float radius) const {
        for (const glm::vec4& p : planes) {
            if (glm::dot(glm::vec3(p), c) + p.w < -radius) {
                return false;
            }
        }
        return true;
    }
};

// True when the three corners of every triangle carry the same normal (exactly: a flat
// normal per face), so that lighting per corner gives one shade per triangle.
bool Faceted(const Mesh& mesh) {
    const auto& normals = mesh.Normals();
    const auto& triangles = mesh.Triangles();
    // A short or missing normal list counts as smooth, because Upload fills the gaps with a
    // made-up normal. The check also keeps the lookups below in range, given indices that fit the
    // vertices, which Upload establishes before calling.
    if (normals.size() != mesh.Vertices().size()) {
        return false;
    }
    for (std::size_t i = 0; i + 2 < triangles.size(); i += 3) {
        const glm::vec3& n = normals[triangles[i]];
        if (normals[triangles[i + 1]] != n || normals[triangles[i + 2]] != n) {
            return false;
        }
    }
    return true;
}

// Points the per-instance attributes of the bound vertex array at `base` bytes into the buffer.
// One instance is a matrix, a colour and an emission, 64 + 16 + 16 = 96 bytes, and this must match
// the layout of Instance. It also leaves `buffer` bound as the array buffer.
void InstanceAttributes(GLuint buffer, std::size_t base) {
    glBindBuffer(GL_ARRAY_BUFFER, buffer);
    const GLsizei stride = sizeof(glm::mat4) + 2 * sizeof(glm::vec4);
    for (GLuint i = 0; i < 4; ++i) {
        glVertexAttribPointer(kInstance + i, 4, GL_FLOAT, GL_FALSE, stride,
                              Offset(base + i * sizeof(glm::vec4)));
    }
    glVertexAttribPointer(kColor, 4, GL_FLOAT, GL_FALSE, stride, Offset(base + sizeof(glm::mat4)));
    glVertexAttribPointer(kEmission, 4, GL_FLOAT, GL_FALSE, stride,
                          Offset(base + sizeof(glm::mat4) + sizeof(glm::vec4)));
}

}  // namespace

// Needs a current GL context. Everything of fixed layout is made here once, including the uniform
// locations, so that drawing a frame does no lookups by name.
GlBackend::GlBackend(GlFlavor flavor) {
    // The shader compiler keeps its own tables for the life of the process.
    const DriverAllocationsIgnored ignored;
    // Programs are indexed by texture kind, with the faceted one after the last kind. A kind added
    // after SoftDot stops the build here until the variants are extended.
    static_assert(static_cast<std::size_t>(TextureKind::SoftDot) + 1 == kFacetedVariant,
                  "a mesh program for every texture kind");
    const char* const meshNames[] = {"mesh", "checker mesh", "striped mesh", "textured mesh",
                                     "faceted mesh"};
    for (std::size_t kind = 0; kind < meshPrograms_.size(); ++kind) {
        // One shader source gives every variant: the define is put in front of both stages. The
        // names, the defines and meshPrograms_ share one order, so an entry added to one must be
        // added to the others at the same place.
        const std::string define = shaders::kMeshPatternDefines[kind];
        MeshProgram& m = meshPrograms_[kind];
        m.id = gl::BuildProgram(flavor, meshNames[kind], define + shaders::kMeshVertex,
                                define + shaders::kMeshFragment);
        m.viewProj = gl::Uniform(m.id, "uViewProj");
        m.uvTransform = gl::Uniform(m.id, "uUvTransform");
        m.texture = gl::Uniform(m.id, "uTexture");
        m.toLight = gl::Uniform(m.id, "uToLight");
        m.lightColor = gl::Uniform(m.id, "uLightColor");
        m.ambientSky = gl::Uniform(m.id, "uAmbientSky");
        m.ambientGround = gl::Uniform(m.id, "uAmbientGround");
        m.unlit = gl::Uniform(m.id, "uUnlit");
    }
    particleProgram_ =
        gl::BuildProgram(flavor, "particle", shaders::kParticleVertex, shaders::kSpriteFragment);
    // The same define goes before the vertex and the fragment source, so that both stages are
    // built with the same setting.
    const std::string flat = shaders::kFlatColorDefine;
    spriteProgram_ = gl::BuildProgram(flavor, "sprite", flat + shaders::kSpriteVertex,
                                      flat + shaders::kSpriteFragment);
    flatSolidProgram_ = gl::BuildProgram(flavor, "flat solid", flat + shaders::kSpriteVertex,
                                         flat + shaders::kSolidFragment);
    solidProgram_ =
        gl::BuildProgram(flavor, "solid", shaders::kSpriteVertex, shaders::kSolidFragment);
    solidViewProj_ = gl::Uniform(solidProgram_, "uViewProj");
    postProgram_ =
        gl::BuildProgram(flavor, "post", shaders::kFullscreenVertex, shaders::kPostFragment);

    // These location sets are filled by position, so the order of the lookups has to follow the
    // order of the struct's members.
    particleU_ = {
        gl::Uniform(particleProgram_, "uViewProj"), gl::Uniform(particleProgram_, "uCameraRight"),
        gl::Uniform(particleProgram_, "uCameraUp"), gl::Uniform(particleProgram_, "uTexture"),
        gl::Uniform(particleProgram_, "uAlphaTexture")};
    spriteU_ = {gl::Uniform(spriteProgram_, "uViewProj"), gl::Uniform(spriteProgram_, "uTexture"),
                gl::Uniform(spriteProgram_, "uAlphaTexture")};
    postU_ = {gl::Uniform(postProgram_, "uScene"), gl::Uniform(postProgram_, "uSaturation"),
              gl::Uniform(postProgram_, "uContrast")};

    // A new texture kind must be listed here as well, or TextureFor would return a slot that was
    // not filled.
    for (const TextureKind kind :
         {TextureKind::None, TextureKind::Checker, TextureKind::Stripes, TextureKind::SoftDot}) {
        textures_[static_cast<std::size_t>(kind)] =
            gl::CreateTexture(ProceduralTextures::Get(kind), true);
    }

    // The array is used twice, for vertex arrays and then for buffers, so the first names are
    // copied out before the second call overwrites them.
    GLuint ids[8] = {};
    glGenVertexArrays(3, ids);
    // Holds no attributes. A core profile refuses to draw without a bound vertex array, so
    // DrawPost binds this one.
    emptyVao_ = ids[0];
    quadVao_ = ids[1];
    spriteVao_ = ids[2];
    glGenBuffers(5, ids);
    instanceVbo_ = ids[0];
    quadVbo_ = ids[1];
    quadEbo_ = ids[2];
    particleVbo_ = ids[3];
    spriteVbo_ = ids[4];

    // The particle quad: corners in -0.5..0.5 with their uv, facing the camera by shader.
    const float quad[] = {-0.5f, -0.5f, 0, 0, 0, 0.5f,  -0.5f, 0, 1, 0,
                          0.5f,  0.5f,  0, 1, 1, -0.5f, 0.5f,  0, 0, 1};
    // Two triangles that share the diagonal from corner 0 to corner 2.
    const unsigned short quadIndices[] = {0, 1, 2, 0, 2, 3};
    glBindVertexArray(quadVao_);
    glBindBuffer(GL_ARRAY_BUFFER, quadVbo_);
    glBufferData(GL_ARRAY_BUFFER, sizeof(quad), quad, GL_STATIC_DRAW);
    glEnableVertexAttribArray(kPosition);
    glVertexAttribPointer(kPosition, 3, GL_FLOAT, GL_FALSE, 5 * sizeof(float), Offset(0));
    glEnableVertexAttribArray(kUv);
    glVertexAttribPointer(kUv, 2, GL_FLOAT, GL_FALSE, 5 * sizeof(float), Offset(3 * sizeof(float)));
    // The element buffer binding is stored in the bound vertex array, so quadVao_ must still be
    // bound here; DrawParticles then gets the indices by binding the array alone.
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, quadEbo_);
    glBufferData(GL_ELEMENT_ARRAY_BUFFER, sizeof(quadIndices), quadIndices, GL_STATIC_DRAW);
    // An attribute pointer remembers the buffer bound when it is set, so from here on the
    // attributes read the particle buffer and not the quad. Each particle is two vec4, 32 bytes:
    // centre with size, then colour. The divisor of 1 moves them on once per particle instead of
    // once per corner.
    glBindBuffer(GL_ARRAY_BUFFER, particleVbo_);
    glEnableVertexAttribArray(kInstance);
    glVertexAttribPointer(kInstance, 4, GL_FLOAT, GL_FALSE, 2 * sizeof(glm::vec4), Offset(0));
    glVertexAttribDivisor(kInstance, 1);
    glEnableVertexAttribArray(kColor);
    glVertexAttribPointer(kColor, 4, GL_FLOAT, GL_FALSE, 2 * sizeof(glm::vec4),
                          Offset(sizeof(glm::vec4)));
    glVertexAttribDivisor(kColor, 1);

    glBindVertexArray(spriteVao_);
    glBindBuffer(GL_ARRAY_BUFFER, spriteVbo_);
    // Sprite vertices are interleaved and not instanced: colour has no divisor here, so it changes
    // from vertex to vertex.
    const GLsizei spriteStride = sizeof(SpriteVertex);
    glEnableVertexAttribArray(kPosition);
    glVertexAttribPointer(kPosition, 3, GL_FLOAT, GL_FALSE, spriteStride,
                          Offset(offsetof(SpriteVertex, x)));
    glEnableVertexAttribArray(kUv);
    glVertexAttribPointer(kUv, 2, GL_FLOAT, GL_FALSE, spriteStride,
                          Offset(offsetof(SpriteVertex, u)));
    glEnableVertexAttribArray(kColor);
    glVertexAttribPointer(kColor, 4, GL_FLOAT, GL_FALSE, spriteStride,
                          Offset(offsetof(SpriteVertex, r)));
    // Unbound so that a later element buffer binding cannot change the sprite array.
    glBindVertexArray(0);

    // The painter is handed programs and a texture made above, so it is created after them, and
    // the destructor drops it before deleting them.
    painter_ = std::make_unique<GlUiPainter>(spriteProgram_, flatSolidProgram_,
                                             TextureFor(TextureKind::None));
    gl::CheckErrors("renderer set-up");
}

// Must run while the GL context is still current.
GlBackend::~GlBackend() {
    painter_.reset();
    for (auto& [id, gpu] : meshes_) {
        // A mesh that never passed validation has an entry whose names are all 0; GL ignores those
        // on deletion.
        const GLuint buffers[2] = {gpu.vbo, gpu.ebo};
        glDeleteBuffers(2, buffers);
        glDeleteVertexArrays(1, &gpu.vao);
    }
    for (const unsigned t : textures_) {
        gl::DeleteTexture(t);
    }
    const GLuint buffers[5] = {instanceVbo_, quadVbo_, quadEbo_, particleVbo_, spriteVbo_};
    glDeleteBuffers(5, buffers);
    const GLuint vaos[3] = {emptyVao_, quadVao_, spriteVao_};
    glDeleteVertexArrays(3, vaos);
    // EnsureTarget creates the framebuffer, its depth buffer and its colour texture together, so
    // one name tells whether all three exist.
    if (targetFbo_ != 0) {
        glDeleteFramebuffers(1, &targetFbo_);
        glDeleteRenderbuffers(1, &targetDepth_);
        gl::DeleteTexture(targetColor_);
    }
    for (const MeshProgram& m : meshPrograms_) {
        glDeleteProgram(m.id);
    }
    for (const unsigned p :
         {particleProgram_, spriteProgram_, flatSolidProgram_, solidProgram_, postProgram_}) {
        glDeleteProgram(p);
    }
}

unsigned GlBackend::TextureFor(TextureKind kind) const {
    return textures_[static_cast<std::size_t>(kind)];
}

// A mesh that was never uploaded has no entry, and releasing it does nothing. Do not call this
// during a frame: draw items hold pointers to these entries from Ready until they are drawn.
void GlBackend::ReleaseMesh(std::uint64_t meshId) {
    const auto it = meshes_.find(meshId);
    if (it == meshes_.end()) {
        return;
    }
    const GLuint buffers[2] = {it->second.vbo, it->second.ebo};
    glDeleteBuffers(2, buffers);
    glDeleteVertexArrays(1, &it->second.vao);
    meshes_.erase(it);
}

// --- frame ------------------------------------------------------------------------------

void GlBackend::Gather(World& world) {
    // These lists serve the whole frame: PrepareItems and the draw passes read them and do not ask
    // the world again.
    lists_.renderers = world.Live<MeshRenderer>().Items();
    lists_.cameras = world.Live<Camera>().Items();
    lists_.emitters = world.Live<ParticleEmitter>().Items();
    lists_.trails = world.Live<TrailRenderer>().Items();
    lists_.labels = world.Live<TextLabel3D>().Items();
    const auto& lights = world.Live<DirectionalLight>().Items();
    // The first light in the list wins; null makes Render use the default light.
    lists_.light = lights.empty() ? nullptr : lights.front();
    const auto& profiles = world.Live<PostProcessProfile>().Items();
    lists_.profile = profiles.empty() ? nullptr : profiles.front();
    // A stable sort keeps cameras of equal depth in list order, so which of them draws on top does
    // not depend on the sort. Depths 5, 0, 0 become 0, 0, 5 with the two zeros in their old order.
    std::stable_sort(lists_.cameras.begin(), lists_.cameras.end(),
                     [](const Camera* a, const Camera* b) { return a->Depth() < b->Depth(); });
}

GlBackend::GpuMesh* GlBackend::Upload(const Mesh& mesh) {
    // Creates an empty entry the first time a mesh is seen; a vao of 0 means that nothing has been
    // uploaded for it. The returned pointer is kept while other meshes are added, so the container
    // must not move its elements.
    GpuMesh& gpu = meshes_[mesh.Id()];
    // Unchanged since the last look. A mesh that was uploaded and later became invalid stops here
    // too, without being checked again until its revision changes.
    if (gpu.vao != 0 && gpu.revision == mesh.Revision()) {
        return gpu.valid ? &gpu : nullptr;
    }
    // Same indices and as many vertices as before: only the vertex buffer changes.
    const bool verticesOnly = gpu.vao != 0 && gpu.valid &&
                              gpu.indexRevision == mesh.IndexRevision() &&
                              gpu.vertexCount == mesh.VertexCount();
    // verticesOnly compares the stored values with the mesh's, so they may be overwritten only
    // after it has been worked out.
    gpu.revision = mesh.Revision();
    gpu.indexRevision = mesh.IndexRevision();
    gpu.vertexCount = mesh.VertexCount();
    // The index check can be skipped for a vertex-only change: the same indices were valid against
    // the same number of vertices.
    gpu.valid = verticesOnly || (mesh.IsValid() && !mesh.Triangles().empty());
    if (!gpu.valid) {
        // Logged once per mesh, since this would otherwise repeat on every frame. Fixing the mesh
        // does not reset the flag; ReleaseMesh does, by dropping the entry.
        if (!gpu.reported) {
            Log::Error("Renderer: mesh '" + mesh.Name() +
                       "' has indices outside its vertices or a partial triangle; not drawn");
            gpu.reported = true;
        }
        return nullptr;
    }
    // GL objects are made for the first valid version of a mesh and kept through later revisions,
    // so the attribute layout is set up once. A vertex is 8 floats, 32 bytes: position, normal,
    // uv.
    if (gpu.vao == 0) {
        GLuint ids[2] = {};
        glGenVertexArrays(1, ids);
        gpu.vao = ids[0];
        glGenBuffers(2, ids);
        gpu.vbo = ids[0];
        gpu.ebo = ids[1];
        glBindVertexArray(gpu.vao);
        glBindBuffer(GL_ARRAY_BUFFER, gpu.vbo);
        const GLsizei stride = 8 * sizeof(float);
        glEnableVertexAttribArray(kPosition);
        glVertexAttribPointer(kPosition, 3, GL_FLOAT, GL_FALSE, stride, Offset(0));
        glEnableVertexAttribArray(kNormal);
        glVertexAttribPointer(kNormal, 3, GL_FLOAT, GL_FALSE, stride, Offset(3 * sizeof(float)));
        glEnableVertexAttribArray(kUv);
        glVertexAttribPointer(kUv, 2, GL_FLOAT, GL_FALSE, stride, Offset(6 * sizeof(float)));
        glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, gpu.ebo);
        // Locations 3 to 8 (four matrix columns, colour, emission) advance once per instance.
        for (GLuint i = kInstance; i <= kEmission; ++i) {
            glEnableVertexAttribArray(i);
            glVertexAttribDivisor(i, 1);
        }
        // The offset 0 is a starting value; DrawInstances points these attributes at its own batch
        // before each draw.
        InstanceAttributes(instanceVbo_, 0);
    }
    // Missing normals or uv are filled in rather than refused: half-built run-time meshes
    // still show.
    const auto& v = mesh.Vertices();
    const auto& n = mesh.Normals();
    const auto& uv = mesh.Uv();
    std::vector<float> data;
    data.reserve(v.size() * 8);
    for (std::size_t i = 0; i < v.size(); ++i) {
        // Tested vertex by vertex: a list that is too short covers the first vertices and the rest
        // get an upward normal.
        const glm::vec3 normal = i < n.size() ? n[i] : glm::vec3(0.0f, 1.0f, 0.0f);
        const glm::vec2 t = i < uv.size() ? uv[i] : glm::vec2(0.0f);
        data.insert(data.end(), {v[i].x, v[i].y, v[i].z, normal.x, normal.y, normal.z, t.x, t.y});
    }
    // Worked out on vertex-only changes too, because new normals can turn a faceted mesh smooth or
    // the reverse, and DrawInstances picks the program by it.
    gpu.faceted = Faceted(mesh);
    // The vertex array is bound for the index upload, which goes to the element buffer it
    // remembers. The vertex buffer has to be bound again because InstanceAttributes left the
    // instance buffer bound.
    glBindVertexArray(gpu.vao);
    glBindBuffer(GL_ARRAY_BUFFER, gpu.vbo);
    if (verticesOnly) {
        // Same vertex count, so the data is exactly as large as the existing storage and can be
        // written in place. The indices stay as they are.
        glBufferSubData(GL_ARRAY_BUFFER, 0, static_cast<GLsizeiptr>(data.size() * sizeof(float)),
                        data.data());
    } else {
        // Converted to the index type that DrawInstances names in its draw call, GL_UNSIGNED_INT.
        std::vector<GLuint> indices(mesh.Triangles().begin(), mesh.Triangles().end());
        // A mesh rewritten more than once is a dynamic one (waves); tell the driver.
        const GLenum usage = ++gpu.uploads > 1 ? GL_DYNAMIC_DRAW : GL_STATIC_DRAW;
        glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(data.size() * sizeof(float)),
                     data.data(), usage);
        glBufferData(GL_ELEMENT_ARRAY_BUFFER,
                     static_cast<GLsizeiptr>(indices.size() * sizeof(GLuint)), indices.data(),
                     usage);
    }
    glBindVertexArray(0);
    return &gpu;
}

void GlBackend::PrepareItems() {
    items_.clear();
    for (MeshRenderer* r : lists_.renderers) {
        // Hidden renderers and those without a mesh leave the frame here; what a particular camera
        // can see is decided later, in DrawMeshes.
        if (!r->Visible() || !r->HasMesh()) {
            continue;
        }
        const Mesh& mesh = *r->GetMesh();
        const glm::mat4 model = r->Object().WorldMatrix();
        const MeshBounds bounds = mesh.Bounds();
        // The columns of the matrix are the object's scaled axes. The sphere takes the longest, so
        // it still encloses the mesh under uneven scale: scales of 1, 3 and 2 with extents of
        // length 2 give a radius of 6.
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
        // A mesh that reports no sub-meshes is still asked for sub-mesh 0.
        const int subMeshes = std::max(mesh.SubMeshCount(), 1);
        for (int s = 0; s < subMeshes; ++s) {
            const SubMesh sub = mesh.GetSubMesh(s);
            if (sub.indexCount <= 0) {
                continue;
            }
            // The item is filled once per mesh and copied once per sub-mesh; the fields set in
            // this loop are the ones that differ. The sub-meshes share one bounding sphere and are
            // culled alike.
            item.subMesh = s;
            item.indexStart = sub.indexStart;
            item.indexCount = sub.indexCount;
            item.material = &r->MaterialForSubMesh(s);
            item.opacity = r->Opacity();
            // A faded renderer has to be blended even when its material is opaque. The small
            // tolerance keeps an opacity such as 0.9995 in the cheaper opaque pass.
            item.transparent = item.material->IsTransparent() || item.opacity < 0.999f;
            items_.push_back(item);
        }
    }
}

// Makes an item drawable, in a fixed order: run the hook, upload what it may have changed, then
// read the index range again. It is called for each item in view of each camera, so one renderer
// can reach the hook several times with the same frame number.
bool GlBackend::Ready(DrawItem& item) {
    item.renderer->RunBeforeDraw(frame_);
    item.gpu = Upload(*item.mesh);
    // An invalid mesh drops out of the visible list, so DrawInstances can use item.gpu without a
    // check.
    if (item.gpu == nullptr) {
        return false;
    }
    // The hook may have rebuilt the mesh.
    const SubMesh sub = item.mesh->GetSubMesh(item.subMesh);
    item.indexStart = sub.indexStart;
    item.indexCount = sub.indexCount;
    return item.indexCount > 0;
}

void GlBackend::Render(World& world, const FrameSettings& settings, RenderStats& stats) {
    stats = {};
    ++frame_;
    // Kept as members because ReadPixels later uses the size of the last frame drawn.
    width_ = Screen::Width();
    height_ = Screen::Height();
    const glm::vec2 size(static_cast<float>(width_), static_cast<float>(height_));

    // PrepareItems reads the renderer list that Gather fills.
    Gather(world);
    PrepareItems();

    if (lists_.light != nullptr) {
        // A light's direction is the way it travels, while the shaders take the way towards the
        // light, hence the minus sign.
        toLight_ = -Normalize(lists_.light->Direction());
        // Intensity is folded into the colour, so the shaders need a single light uniform.
        lightColor_ = Rgb(lists_.light->GetColor()) * lists_.light->Intensity();
    } else {
        toLight_ = -kDefaultLightDirection;
        lightColor_ = Rgb(kDefaultLightColor) * kDefaultLightIntensity;
    }

    const ColorAdjustment* adjustment =
        lists_.profile ? lists_.profile->GetColorAdjustment() : nullptr;
    // A neutral adjustment would change nothing, so it costs neither the offscreen target nor the
    // extra full-screen pass.
    stats.postProcess = adjustment != nullptr && !adjustment->IsNeutral() && postProgram_ != 0;
    // At least one pixel each way, since a target without area cannot be drawn to. A width of 801
    // at scale 0.5 is 400.5 and rounds to 401.
    const int sceneWidth = std::max(
        1, static_cast<int>(std::lround(static_cast<float>(width_) * settings.sceneScale)));
    const int sceneHeight = std::max(
        1, static_cast<int>(std::lround(static_cast<float>(height_) * settings.sceneScale)));
    // Scales of 1 and above do not count as scaled: the scene is then drawn at screen size and the
    // reported scale is 1.
    const bool scaled = sceneWidth < width_ || sceneHeight < height_;
    stats.sceneScale = scaled ? settings.sceneScale : 1.0f;
    // Colour adjustment needs the scene as a texture to read from, and scaling needs a smaller
    // image to stretch; otherwise the scene is drawn directly on the screen.
    if (stats.postProcess || scaled) {
        EnsureTarget(scaled ? sceneWidth : width_, scaled ? sceneHeight : height_, scaled);
        glBindFramebuffer(GL_FRAMEBUFFER, targetFbo_);
        glViewport(0, 0, targetWidth_, targetHeight_);
    } else {
        glBindFramebuffer(GL_FRAMEBUFFER, 0);
        glViewport(0, 0, width_, height_);
    }
    // glClear obeys the scissor rectangle and the write masks, so state left by an earlier frame
    // could keep part of the image from being cleared.
    glDisable(GL_SCISSOR_TEST);
    glDepthMask(GL_TRUE);
    glColorMask(GL_TRUE, GL_TRUE, GL_TRUE, GL_TRUE);

    if (lists_.cameras.empty()) {
        // Nothing looks at the world: show the plain sky colour rather than old pixels.
        glClearColor(1.0f, 1.0f, 1.0f, 1.0f);
        glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    }
    for (const Camera* camera : lists_.cameras) {
        // The camera gets the full screen size even when the target is smaller: the viewport does
        // the scaling, and the aspect ratio is not disturbed by rounding.
        DrawCamera(*camera, size, settings, stats);
    }
    stats.cameras = static_cast<int>(lists_.cameras.size());

    // This branch also serves a scene that is both adjusted and scaled: the target is read as a
    // texture while the viewport covers the whole screen, so no separate blit is needed.
    if (stats.postProcess) {
        glBindFramebuffer(GL_FRAMEBUFFER, 0);
        glViewport(0, 0, width_, height_);
        DrawPost(*lists_.profile);
        ++stats.drawCalls;
    } else if (scaled) {
        glBindFramebuffer(GL_READ_FRAMEBUFFER, targetFbo_);
        glBindFramebuffer(GL_DRAW_FRAMEBUFFER, 0);
        // Colour alone is copied, as nothing drawn afterwards needs the scene's depth; GL would
        // also refuse linear filtering for a depth copy.
        glBlitFramebuffer(0, 0, targetWidth_, targetHeight_, 0, 0, width_, height_,
                          GL_COLOR_BUFFER_BIT, GL_LINEAR);
        // The blit needed separate read and draw bindings; this sets both back to the screen for
        // the UI.
        glBindFramebuffer(GL_FRAMEBUFFER, 0);
        glViewport(0, 0, width_, height_);
    }

    // The UI is painted after the scene has reached the screen, so it is sharp at any scene scale
    // and unaffected by the colour adjustment. Screen particles go through the same painter and
    // must stay between Begin and End.
    painter_->Begin(size);
    Canvas::PaintAll(*painter_);
    DrawScreenParticles(stats);
    painter_->End();
    stats.drawCalls += painter_->DrawCalls();
    stats.glyphs += painter_->Glyphs();
    gl::CheckErrors("frame");
}

void GlBackend::DrawCamera(const Camera& camera, const glm::vec2& size,
                           const FrameSettings& settings, RenderStats& stats) {
    // All passes of this camera share the matrix, so their depths can be compared with each other.
    const glm::mat4 viewProj = camera.ViewProjection(size);
    switch (camera.ClearMode()) {
        case CameraClear::Sky: {
            // The sky is drawn after the opaque meshes, only where they left the far depth,
            // and only where it is not all its bottom colour: that much the clear gives.
            const Color& c = camera.SkyBottom();
            glClearColor(c.r, c.g, c.b, 1.0f);
            glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
            break;
        }
        case CameraClear::SolidColor: {
            const Color& c = camera.ClearColor();
            glClearColor(c.r, c.g, c.b, 1.0f);
            glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
            break;
        }
        case CameraClear::DepthOnly:
            // The colours of earlier cameras stay, and with the depth cleared nothing they drew
            // can hide this camera's objects.
            glClear(GL_DEPTH_BUFFER_BIT);
            break;
    }
    const glm::vec3 eye = camera.Object().Position();
    // Has to come first: this call fills visible_ and the instance buffer for the transparent call
    // below.
    DrawMeshes(viewProj, eye, settings, stats, false);
    if (camera.ClearMode() == CameraClear::Sky) {
        // Behind everything opaque: on a software rasterizer this saves shading the whole
        // screen twice.
        DrawSky(camera, viewProj, stats);
    }
    // After the sky, because transparent surfaces leave no depth behind: a sky drawn later would
    // paint over them. The same holds for the trails, particles and labels that follow.
    DrawMeshes(viewProj, eye, settings, stats, true);
    DrawTrails(viewProj, eye, stats);
    DrawParticles(viewProj, camera, stats);
    DrawLabels(viewProj, camera, stats);
}

void GlBackend::DrawSky(const Camera& camera, const glm::mat4& viewProj, RenderStats& stats) {
    // The colour follows the view direction smoothly: it is worked out at the corners of a
    // screen grid and interpolated, so a pixel only takes its colour (fine enough that the
    // steps stay under one level of 255).
    constexpr int kColumns = 6;
    constexpr int kRows = 24;
    // Takes screen positions back to the world, to find the direction each grid corner looks in.
    const glm::mat4 inverse = glm::inverse(viewProj);
    const glm::vec3 top = Rgb(camera.SkyTop());
    const glm::vec3 bottom = Rgb(camera.SkyBottom());
    // A grid corner's place on screen (-1..1 both ways).
    const auto at = [](int column, int row) {
        return glm::vec2(-1.0f + 2.0f * static_cast<float>(column) / kColumns,
                         -1.0f + 2.0f * static_cast<float>(row) / kRows);
    };
    // One value per corner, 7 x 25 = 175, worked out once although up to four cells share a
    // corner.
    std::array<float, (kColumns + 1) * (kRows + 1)> mixes{};
    for (int row = 0; row <= kRows; ++row) {
        for (int column = 0; column <= kColumns; ++column) {
            const glm::vec2 p = at(column, row);
            // The corner is taken back at the near depth (-1) and at the far depth (1). After
            // division by w, the line between the two points is the view direction, wherever the
            // camera stands.
            const glm::vec4 nearPoint = inverse * glm::vec4(p, -1.0f, 1.0f);
            const glm::vec4 farPoint = inverse * glm::vec4(p, 1.0f, 1.0f);
            const glm::vec3 direction =
                Normalize(glm::vec3(farPoint) / farPoint.w - glm::vec3(nearPoint) / nearPoint.w);
            // White at and below the horizon, light cyan overhead; the screen's top half
            // leans toward cyan as well, so a camera looking down still shows a gradient.
            const float t = glm::smoothstep(-0.1f, 0.6f, direction.y) +
                            0.45f * glm::smoothstep(0.0f, 1.0f, p.y);
            // The sum can reach 1.45, for a steep upward view at the top of the screen, so it is
            // limited to 1. Corners are stored row by row: row 2, column 3 is entry 2 * 7 + 3 =
            // 17.
            mixes[static_cast<std::size_t>(row * (kColumns + 1) + column)] =
                std::clamp(t, 0.0f, 1.0f);
        }
    }
    sprites_.clear();
    const auto mixAt = [&mixes](int column, int row) {
        return mixes[static_cast<std::size_t>(row * (kColumns + 1) + column)];
    };
    const auto corner = [&](int column, int row) {
        const glm::vec3 c = glm::mix(bottom, top, mixAt(column, row));
        const glm::vec2 p = at(column, row);
        // The positions are already in clip space. A z of 1 is the far depth, the value that
        // glClear leaves, so anything drawn by the opaque pass in front of it hides the sky.
        sprites_.push_back({p.x, p.y, 1.0f, 0.0f, 0.0f, c.r, c.g, c.b, 1.0f});
    };
    for (int row = 0; row < kRows; ++row) {
        for (int column = 0; column < kColumns; ++column) {
            // Where the corners are all bottom colour so is the cell: below the horizon's
            // blend and the screen's middle, both of which are convex in the direction.
            if (mixAt(column, row) + mixAt(column + 1, row) + mixAt(column, row + 1) +
                    mixAt(column + 1, row + 1) <=
                0.0f) {
                // Mixes lie in 0..1, so a sum of 0 means that all four are 0 and the clear colour
                // already shows the right sky.
                continue;
            }
            corner(column, row);
            corner(column + 1, row);
            corner(column + 1, row + 1);
            corner(column, row);
            corner(column + 1, row + 1);
            corner(column, row + 1);
        }
    }
    glEnable(GL_DEPTH_TEST);
    // Equality must pass: the sky lies exactly at the cleared depth, and GL_LESS would reject
    // every pixel of it.
    glDepthFunc(GL_LEQUAL);
    glDepthMask(GL_FALSE);
    glDisable(GL_BLEND);
    glDisable(GL_CULL_FACE);
    glUseProgram(solidProgram_);
    // The identity matrix, since the grid was built in clip space.
    glUniformMatrix4fv(solidViewProj_, 1, GL_FALSE, glm::value_ptr(glm::mat4(1.0f)));
    DrawSprites(sprites_, TextureFor(TextureKind::None), stats);
    // Depth writes go back on because the next camera's glClear would otherwise leave the depth
    // buffer untouched.
    glDepthMask(GL_TRUE);
}

void GlBackend::DrawMeshes(const glm::mat4& viewProj, const glm::vec3& eye,
                           const FrameSettings& settings, RenderStats& stats,
                           bool transparentPass) {
    if (!transparentPass) {
        // Cull, sort and upload once per camera; the transparent pass reuses it.
        const Frustum frustum(viewProj);
        visible_.clear();
        for (DrawItem& item : items_) {
            // The cheap test comes first, so a renderer out of view runs no hook and uploads
            // nothing.
            if (frustum.SphereVisible(item.center, item.radius) && Ready(item)) {
                // Points into items_, which therefore must not grow or be reordered before the
                // camera's passes are done.
                visible_.push_back(&item);
            }
        }
        // Opaque first, grouped into batches; then transparent from far to near.
        const auto split = std::stable_partition(visible_.begin(), visible_.end(),
                                                 [](const DrawItem* d) { return !d->transparent; });
        // Brings items with equal keys together, which is what turns them into a single instanced
        // draw.
        std::stable_sort(visible_.begin(), split, [](const DrawItem* a, const DrawItem* b) {
            return BatchKey(a->meshId, a->subMesh, *a->material) <
                   BatchKey(b->meshId, b->subMesh, *b->material);
        });
        // Blending needs what lies behind to be drawn already. The distance is taken to the centre
        // of the bounding sphere, so each sub-mesh is ordered as a whole.
        std::stable_sort(split, visible_.end(), [&eye](const DrawItem* a, const DrawItem* b) {
            return glm::distance(a->center, eye) > glm::distance(b->center, eye);
        });
        // Marks the border in visible_: opaque items before it, transparent ones from it on. Both
        // passes take their range from it.
        opaqueCount_ = static_cast<std::size_t>(split - visible_.begin());
        // Must happen before the instances are written, because instance i in the buffer has to
        // belong to visible_[i].
        OrderBatchesNearFirst(eye);
        instances_.clear();
        for (const DrawItem* d : visible_) {
            glm::vec4 color = d->material->GetColor().ToVec4();
            // Opacity travels in the instance's alpha, so renderers that fade by different amounts
            // can still share a batch.
            color.a *= d->opacity;
            instances_.push_back({d->model, color, d->material->Emission().ToVec4()});
        }
        // One upload covers both passes; each batch later picks its part by offset.
        if (!instances_.empty()) {
            glBindBuffer(GL_ARRAY_BUFFER, instanceVbo_);
            glBufferData(GL_ARRAY_BUFFER,
                         static_cast<GLsizeiptr>(instances_.size() * sizeof(Instance)),
                         instances_.data(), GL_STREAM_DRAW);
        }
    }
    // The same list is drawn in two halves. With 10 visible items of which 7 are opaque, the
    // opaque pass draws 0 to 6 and the transparent pass 7 to 9.
    const std::size_t from = transparentPass ? opaqueCount_ : 0;
    const std::size_t to = transparentPass ? visible_.size() : opaqueCount_;
    if (from >= to) {
        return;
    }

    // Uniform values belong to a program, so each variant needs its own copy of what holds for the
    // whole pass. What differs between batches is set in DrawInstances.
    for (const MeshProgram& m : meshPrograms_) {
        glUseProgram(m.id);
        glUniformMatrix4fv(m.viewProj, 1, GL_FALSE, glm::value_ptr(viewProj));
        glUniform3fv(m.toLight, 1, glm::value_ptr(toLight_));
        glUniform3fv(m.lightColor, 1, glm::value_ptr(lightColor_));
        glUniform3fv(m.ambientSky, 1, glm::value_ptr(Rgb(settings.ambientSky)));
        glUniform3fv(m.ambientGround, 1, glm::value_ptr(Rgb(settings.ambientGround)));
        glUniform1i(m.texture, 0);
    }
    // The loop left the last program in use. Recording it lets DrawInstances skip a switch without
    // being wrong about the current one.
    meshProgramInUse_ = &meshPrograms_.back();
    glActiveTexture(GL_TEXTURE0);

    glEnable(GL_DEPTH_TEST);
    glDepthFunc(GL_LEQUAL);
    // Clockwise fronts: the left-handed world seen through a left-handed projection keeps
    // its winding on screen.
    glEnable(GL_CULL_FACE);
    glCullFace(GL_BACK);
    glFrontFace(GL_CW);
    if (transparentPass) {
        glEnable(GL_BLEND);
        // Alpha is blended with a factor of its own so that an opaque target stays opaque: 0.5
        // over 1 gives 0.5 * 1 + 1 * 0.5 = 1, where the colour factors would give 0.5 * 0.5 + 1 *
        // 0.5 = 0.75.
        glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
        // Transparent surfaces are still tested against the opaque depth but do not write their
        // own, so they cannot cut holes in things blended later.
        glDepthMask(GL_FALSE);
    } else {
        glDisable(GL_BLEND);
        glDepthMask(GL_TRUE);
    }

    for (std::size_t begin = from; begin < to;) {
        std::size_t end = begin + 1;
        // Extends the batch while the key stays the same, and stops at `to` so that a batch cannot
        // run from the opaque into the transparent half.
        while (end < to && SameBatch(visible_[begin], visible_[end])) {
            ++end;
        }
        DrawInstances(*visible_[begin], begin, end - begin, stats);
        begin = end;
    }
    // Back to the state that clears and the following passes count on.
    glDepthMask(GL_TRUE);
    glDisable(GL_BLEND);
}

void GlBackend::OrderBatchesNearFirst(const glm::vec3& eye) {
    // Each opaque batch goes by its nearest instance centre: what is in front fills the
    // depth buffer first, so the pixels it hides (much of a big ground) are never shaded.
    struct Run {
        // A half-open range of visible_ whose items form one batch.
        std::size_t begin;
        std::size_t end;
        float nearest;
    };
    std::vector<Run> runs;
    for (std::size_t begin = 0; begin < opaqueCount_;) {
        std::size_t end = begin + 1;
        float nearest = glm::distance(visible_[begin]->center, eye);
        // Uses the same test as the draw loop in DrawMeshes, so a run here is exactly one draw
        // there.
        while (end < opaqueCount_ && SameBatch(visible_[begin], visible_[end])) {
            nearest = std::min(nearest, glm::distance(visible_[end]->center, eye));
            ++end;
        }
        runs.push_back({begin, end, nearest});
        begin = end;
    }
    // Whole runs are moved, so the number of draws does not change. Batch A with instances at 9
    // and 4 counts as 4 and goes before batch B at 6, although one instance of A is farther away.
    std::stable_sort(runs.begin(), runs.end(),
                     [](const Run& a, const Run& b) { return a.nearest < b.nearest; });
    // Built in a separate list, because writing straight into visible_ would overwrite runs that
    // are still to be copied.
    std::vector<DrawItem*> reordered;
    reordered.reserve(opaqueCount_);
    for (const Run& run : runs) {
        reordered.insert(reordered.end(), visible_.begin() + static_cast<std::ptrdiff_t>(run.begin),
                         visible_.begin() + static_cast<std::ptrdiff_t>(run.end));
    }
    // Replaces the opaque part alone; the transparent items behind it keep their far-to-near
    // order.
    std::copy(reordered.begin(), reordered.end(), visible_.begin());
}

// Draws `count` instances from position `begin`, all with the mesh, sub-mesh and material state of
// `first`. The caller guarantees that they share a batch key.
void GlBackend::DrawInstances(const DrawItem& first, std::size_t begin, std::size_t count,
                              RenderStats& stats) {
    const Material& m = *first.material;
    // An untextured mesh with flat faces gets the faceted variant, appended after the texture
    // kinds. A textured one uses its kind's program even when it is faceted.
    const MeshProgram& program =
        meshPrograms_[m.MainTexture() == TextureKind::None && first.gpu->faceted
                          ? kFacetedVariant
                          : static_cast<std::size_t>(m.MainTexture())];
    // Neighbouring batches often use the same program, and this saves the repeated switch.
    if (meshProgramInUse_ != &program) {
        glUseProgram(program.id);
        meshProgramInUse_ = &program;
    }
    glUniform1f(program.unlit, m.Unlit() ? 1.0f : 0.0f);
    if (m.MainTexture() != TextureKind::None) {
        glUniform4f(program.uvTransform, m.TextureScale().x, m.TextureScale().y,
                    m.TextureOffset().x, m.TextureOffset().y);
        glBindTexture(GL_TEXTURE_2D, TextureFor(m.MainTexture()));
    }
    glBindVertexArray(first.gpu->vao);
    // A plain instanced draw starts at the first element of the instance attributes, so the
    // attributes are moved instead: a batch that begins at instance 10 reads from byte 960.
    InstanceAttributes(instanceVbo_, begin * sizeof(Instance));
    // The index offset is in bytes: an indexStart of 36 is 36 * 4 = 144.
    glDrawElementsInstanced(GL_TRIANGLES, first.indexCount, GL_UNSIGNED_INT,
                            Offset(static_cast<std::size_t>(first.indexStart) * sizeof(GLuint)),
                            static_cast<GLsizei>(count));
    ++stats.drawCalls;
    stats.meshInstances += static_cast<int>(count);
}

void GlBackend::DrawParticles(const glm::mat4& viewProj, const Camera& camera, RenderStats& stats) {
    // The shared state is set when the first emitter with something to draw turns up, so a scene
    // without world particles changes no GL state.
    bool begun = false;
    std::vector<ParticleQuad> quads;
    for (const ParticleEmitter* emitter : lists_.emitters) {
        // Emitters in screen space are left to DrawScreenParticles, which paints them with the UI.
        if (emitter->Space() == ParticleSpace::Screen || emitter->ParticleCount() == 0) {
            continue;
        }
        if (!begun) {
            begun = true;
            // The camera's right and up axes in world space, along which the shader spreads each
            // quad so that it faces the viewer.
            const glm::quat rotation = camera.Object().Rotation();
            glUseProgram(particleProgram_);
            glUniformMatrix4fv(particleU_.viewProj, 1, GL_FALSE, glm::value_ptr(viewProj));
            glUniform3fv(particleU_.right, 1,
                         glm::value_ptr(rotation * glm::vec3(1.0f, 0.0f, 0.0f)));
            glUniform3fv(particleU_.up, 1, glm::value_ptr(rotation * glm::vec3(0.0f, 1.0f, 0.0f)));
            glUniform1i(particleU_.texture, 0);
            glUniform1f(particleU_.alpha, 0.0f);
            glEnable(GL_DEPTH_TEST);
            // Particles are hidden by solid objects but do not hide each other, as they are not
            // sorted.
            glDepthMask(GL_FALSE);
            glDisable(GL_CULL_FACE);
            glEnable(GL_BLEND);
            glBindVertexArray(quadVao_);
        }
        quads.clear();
        emitter->CollectQuads(quads);
        particleData_.clear();
        for (const ParticleQuad& q : quads) {
            // Two vec4 per particle, in the order and stride that the constructor set up for
            // quadVao_.
            particleData_.emplace_back(q.center, q.size);
            particleData_.push_back(q.color.ToVec4());
        }
        // Additive particles add their colour, weighted by alpha, to what is there; as sums do not
        // depend on order, overlapping ones need no sorting. Blend mode and texture belong to the
        // emitter, hence one draw per emitter.
        if (emitter->Additive()) {
            glBlendFunc(GL_SRC_ALPHA, GL_ONE);
        } else {
            glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE,
                                GL_ONE_MINUS_SRC_ALPHA);
        }
        glBindTexture(GL_TEXTURE_2D, TextureFor(emitter->Texture()));
        glBindBuffer(GL_ARRAY_BUFFER, particleVbo_);
        glBufferData(GL_ARRAY_BUFFER,
                     static_cast<GLsizeiptr>(particleData_.size() * sizeof(glm::vec4)),
                     particleData_.data(), GL_STREAM_DRAW);
        // The six indices of the shared quad, repeated once per particle.
        glDrawElementsInstanced(GL_TRIANGLES, 6, GL_UNSIGNED_SHORT, Offset(0),
                                static_cast<GLsizei>(quads.size()));
        ++stats.drawCalls;
        stats.particles += static_cast<int>(quads.size());
    }
    if (begun) {
        glDepthMask(GL_TRUE);
        glDisable(GL_BLEND);
    }
}

// Uploads and draws a plain triangle list. The program, its uniforms and the blend and depth state
// are the caller's task.
void GlBackend::DrawSprites(const std::vector<SpriteVertex>& vertices, unsigned texture,
                            RenderStats& stats) {
    // Returns before the counter, so an empty list is not reported as a draw call.
    if (vertices.empty()) {
        return;
    }
    glBindTexture(GL_TEXTURE_2D, texture);
    glBindVertexArray(spriteVao_);
    glBindBuffer(GL_ARRAY_BUFFER, spriteVbo_);
    // Fresh storage on each call lets the driver keep the old contents for draws that are still
    // pending, instead of waiting for them.
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(vertices.size() * sizeof(SpriteVertex)),
                 vertices.data(), GL_STREAM_DRAW);
    glDrawArrays(GL_TRIANGLES, 0, static_cast<GLsizei>(vertices.size()));
    ++stats.drawCalls;
}

namespace {

// Locations of -1 (a program without that uniform) are ignored by GL.
void BeginSprites(unsigned program, int viewProjLocation, int textureLocation, int alphaLocation,
                  const glm::mat4& viewProj) {
    // The program comes first because the uniform calls act on the one in use.
    glUseProgram(program);
    glUniformMatrix4fv(viewProjLocation, 1, GL_FALSE, glm::value_ptr(viewProj));
    glUniform1i(textureLocation, 0);
    glUniform1f(alphaLocation, 0.0f);
    glActiveTexture(GL_TEXTURE0);
    glEnable(GL_DEPTH_TEST);
    // Depth is tested but not written, and both sides are drawn, as a ribbon or a label can be
    // seen from behind. Callers switch depth writes back on and blending off when they are done.
    glDepthMask(GL_FALSE);
    glDisable(GL_CULL_FACE);
    glEnable(GL_BLEND);
    glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
}

}  // namespace

void GlBackend::DrawTrails(const glm::mat4& viewProj, const glm::vec3& eye, RenderStats& stats) {
    if (lists_.trails.empty()) {
        return;
    }
    std::vector<RibbonVertex> ribbon;
    // Read once, so that all trails are built for the same moment.
    const double now = Time::Now();
    for (const TrailRenderer* trail : lists_.trails) {
        // The list is not cleared between trails: each one adds its vertices, and a single draw
        // then covers them all.
        trail->BuildRibbon(eye, now, ribbon);
    }
    if (ribbon.empty()) {
        return;
    }
    sprites_.clear();
    for (const RibbonVertex& v : ribbon) {
        sprites_.push_back({v.position.x, v.position.y, v.position.z, 0.5f, 0.5f, v.color.r,
                            v.color.g, v.color.b, v.color.a});
    }
    // The solid program is used without texture uniforms, so their locations are passed as -1.
    BeginSprites(solidProgram_, solidViewProj_, -1, -1, viewProj);
    DrawSprites(sprites_, TextureFor(TextureKind::None), stats);
    stats.trailVertices += static_cast<int>(sprites_.size());
    glDepthMask(GL_TRUE);
    glDisable(GL_BLEND);
}

namespace {

// Moves a billboard label's drawn place in from the screen's sides, and shrinks it when it is
// wider than the screen.
void KeepOnScreen(const glm::mat4& viewProj, const glm::quat& cameraRotation,
                  const TextLayoutResult& layout, glm::vec3& position, glm::vec3& scale) {
    // A billboard lies in the camera's plane, so moving it along the camera's right changes
    // only its screen x.
    constexpr float kMargin = 0.04f;
    // A position in view has w > 0 and each coordinate within -w..w. x is left out of the check
    // below, since the sides are what this function corrects.
    const glm::vec4 clip = viewProj * glm::vec4(position, 1.0f);
    // Only a label in view is kept whole; one behind the camera or past its clips is left.
    if (clip.w <= 0.0f || std::abs(clip.y) > clip.w || std::abs(clip.z) > clip.w) {
        return;
    }
    // Moving along this axis does not change the depth, and so not clip.w either. Screen x then
    // grows evenly with the distance moved, and one factor serves the whole label.
    const glm::vec3 right = cameraRotation * glm::vec3(1.0f, 0.0f, 0.0f);
    // Screen x (-1..1) per world unit along the camera's right.
    const float perUnit = (viewProj * glm::vec4(right, 0.0f)).x / clip.w;
    // The shift is divided by this value at the end.
    if (std::abs(perUnit) < 1e-6f) {
        return;
    }
    // Finds the label's horizontal extent in its own units. The layout must have at least one
    // quad, which DrawLabels checks.
    float left = layout.quads.front().p0.x;
    float rightEdge = layout.quads.front().p1.x;
    for (const GlyphQuad& q : layout.quads) {
        left = std::min(left, q.p0.x);
        rightEdge = std::max(rightEdge, q.p1.x);
    }
    const float centre = clip.x / clip.w;
    const float a = centre + left * scale.x * perUnit;
    const float b = centre + rightEdge * scale.x * perUnit;
    // A negative scale or factor swaps the two ends, so they are put in order here.
    float low = std::min(a, b);
    float high = std::max(a, b);
    // All but a sliver off screen: left alone, rather than pulled in far from what it names.
    const float reach = 1.0f + (high - low) * 0.4f;
    // A label 0.5 wide has a reach of 1 + 0.5 * 0.4 = 1.2: with its centre at 1.1 it is pulled in,
    // at 1.3 it stays outside.
    if (centre < -reach || centre > reach) {
        return;
    }
    const float room = 2.0f - 2.0f * kMargin;
    if (high - low > room) {
        // Scaling works about the label's position, so the edges move towards `centre`, not
        // towards the label's middle. A label 2.4 wide has 1.92 of room and shrinks by 0.8.
        const float shrink = room / (high - low);
        scale *= shrink;
        low = centre + (low - centre) * shrink;
        high = centre + (high - centre) * shrink;
    }
    // After shrinking, the label fits between the margins, so at most one side sticks out. A left
    // edge at -1.1 gives a shift of 0.14, which moves it to -0.96.
    float shift = 0.0f;
    if (low < -1.0f + kMargin) {
        shift = -1.0f + kMargin - low;
    } else if (high > 1.0f - kMargin) {
        shift = 1.0f - kMargin - high;
    }
    // Turns the shift from screen units into world units: 0.14 at 0.07 per unit is a move of 2.
    position += right * (shift / perUnit);
}

}  // namespace

void GlBackend::DrawLabels(const glm::mat4& viewProj, const Camera& camera, RenderStats& stats) {
    // Every label's glyphs go into one batch per font atlas (bold and regular: two draws at
    // most), each batch keeping the labels' order.
    for (LabelBatch& batch : labelBatches_) {
        // The batches themselves stay, so their memory is reused from frame to frame; a font that
        // is no longer used has an empty batch and is skipped below.
        batch.vertices.clear();
    }
    const glm::quat cameraRotation = camera.Object().Rotation();
    for (const TextLabel3D* label : lists_.labels) {
        const TextLayoutResult& layout = label->Layout();
        if (layout.quads.empty()) {
            continue;
        }
        const SceneObject& object = label->Object();
        // A label that is not a billboard keeps the object's own tilt and is drawn where its
        // matrix puts it.
        glm::mat4 toWorld = object.WorldMatrix();
        if (label->Billboard()) {
            // Local copies: KeepOnScreen changes where the label is drawn and not the object
            // itself.
            glm::vec3 scale = object.LossyScale();
            glm::vec3 position = object.Position();
            if (label->KeepOnScreen()) {
                KeepOnScreen(viewProj, cameraRotation, layout, position, scale);
            }
            // Applied from right to left: scale, turn to face the camera, move into place. The
            // object's own rotation is left out on purpose, the camera's replaces it.
            toWorld = glm::translate(glm::mat4(1.0f), position) * glm::mat4_cast(cameraRotation) *
                      glm::scale(glm::mat4(1.0f), scale);
        }
        const Font* font = nullptr;
        std::vector<SpriteVertex>* out = nullptr;
        for (std::size_t i = 0; i < layout.quads.size(); ++i) {
            const GlyphQuad& q = layout.quads[i];
            // Quads and styles run in parallel, one style per glyph.
            const GlyphStyle& style = layout.styles[i];
            if (style.font == nullptr) {
                continue;
            }
            // The batch is looked up when the font changes, not for each glyph. Fetching it anew
            // matters too: adding a batch can move the others in memory, and an older `out` would
            // then point to freed storage.
            if (style.font != font || out == nullptr) {
                font = style.font;
                out = &LabelBatchFor(*font);
            }
            Color c = style.hasColor ? style.color : label->GetColor();
            c.a *= label->GetColor().a;
            const auto corner = [&](float x, float y, float u, float v) {
                const glm::vec4 p = toWorld * glm::vec4(x, y, 0.0f, 1.0f);
                out->push_back({p.x, p.y, p.z, u, v, c.r, c.g, c.b, c.a});
            };
            // Six vertices for two triangles that share the diagonal from p0 to p1, as DrawSprites
            // draws without indices.
            corner(q.p0.x, q.p0.y, q.uv0.x, q.uv0.y);
            corner(q.p1.x, q.p0.y, q.uv1.x, q.uv0.y);
            corner(q.p1.x, q.p1.y, q.uv1.x, q.uv1.y);
            corner(q.p0.x, q.p0.y, q.uv0.x, q.uv0.y);
            corner(q.p1.x, q.p1.y, q.uv1.x, q.uv1.y);
            corner(q.p0.x, q.p1.y, q.uv0.x, q.uv1.y);
        }
        stats.glyphs += static_cast<int>(layout.quads.size());
    }
    bool begun = false;
    for (const LabelBatch& batch : labelBatches_) {
        if (batch.vertices.empty()) {
            continue;
        }
        if (!begun) {
            begun = true;
            BeginSprites(spriteProgram_, spriteU_.viewProj, spriteU_.texture, spriteU_.alpha,
                         viewProj);
        }
        // The painter supplies the atlas texture, so labels and UI text use the same one for a
        // font.
        DrawSprites(batch.vertices, painter_->TextureFor(batch.font->Atlas()), stats);
    }
    if (begun) {
        glDepthMask(GL_TRUE);
        glDisable(GL_BLEND);
    }
}

// Finds the batch of a font by its address, or adds an empty one. A linear search is enough for a
// handful of fonts. The reference holds until a later call adds another batch.
std::vector<GlBackend::SpriteVertex>& GlBackend::LabelBatchFor(const Font& font) {
    for (LabelBatch& batch : labelBatches_) {
        if (batch.font == &font) {
            return batch.vertices;
        }
    }
    labelBatches_.push_back({&font, {}});
    return labelBatches_.back().vertices;
}

// Must be called between the painter's Begin and End. Draw calls are not counted here, because
// Render adds the painter's own count afterwards and they would be counted twice.
void GlBackend::DrawScreenParticles(RenderStats& stats) {
    std::vector<ParticleQuad> quads;
    for (const ParticleEmitter* emitter : lists_.emitters) {
        if (emitter->Space() != ParticleSpace::Screen || emitter->ParticleCount() == 0) {
            continue;
        }
        quads.clear();
        emitter->CollectQuads(quads);
        const UiTexture& texture = ProceduralTextures::Get(emitter->Texture());
        for (const ParticleQuad& q : quads) {
            // Centre and size are taken in the painter's screen units, and z is dropped: size 10
            // at (50, 20) covers (45, 15) to (55, 25).
            const glm::vec2 half(q.size * 0.5f);
            const glm::vec2 c(q.center);
            painter_->DrawTexture(ScreenRect{c - half, c + half}, texture, q.color);
        }
        stats.particles += static_cast<int>(quads.size());
    }
}

void GlBackend::EnsureTarget(int width, int height, bool smooth) {
    // Called on every frame that needs the target, so nothing is rebuilt while size and filter
    // stay the same. This exit leaves the framebuffer unbound, which is why Render binds it
    // itself.
    if (targetFbo_ != 0 && targetWidth_ == width && targetHeight_ == height &&
        targetSmooth_ == smooth) {
        return;
    }
    // The names are made once; a change of size gives the same objects new storage.
    if (targetFbo_ == 0) {
        glGenFramebuffers(1, &targetFbo_);
        glGenRenderbuffers(1, &targetDepth_);
        glGenTextures(1, &targetColor_);
    }
    targetWidth_ = width;
    targetHeight_ = height;
    targetSmooth_ = smooth;
    // A scaled scene is stretched over the screen and needs smoothing; at full size each target
    // pixel maps to one screen pixel and is taken as it is.
    const GLint filter = smooth ? GL_LINEAR : GL_NEAREST;
    glBindTexture(GL_TEXTURE_2D, targetColor_);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, width, height, 0, GL_RGBA, GL_UNSIGNED_BYTE, nullptr);
    // The texture has a single level. The default minifying filter expects mipmaps, and without
    // this line the texture would count as incomplete.
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, filter);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, filter);
    // Keeps linear filtering at a border from mixing in the opposite edge.
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
    glBindRenderbuffer(GL_RENDERBUFFER, targetDepth_);
    // The screen's own depth buffer cannot be attached to this framebuffer, so the scene gets one
    // of the same size as the colour texture.
    glRenderbufferStorage(GL_RENDERBUFFER, GL_DEPTH_COMPONENT24, width, height);
    glBindFramebuffer(GL_FRAMEBUFFER, targetFbo_);
    glFramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, targetColor_, 0);
    glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_RENDERBUFFER, targetDepth_);
    if (glCheckFramebufferStatus(GL_FRAMEBUFFER) != GL_FRAMEBUFFER_COMPLETE) {
        Log::Error("Renderer: the post-processing target is incomplete");
    }
}

// Render calls this when the profile has an adjustment that is not neutral, so the pointer is used
// without a check. The screen must be bound already: the target cannot be read and drawn to at
// once.
void GlBackend::DrawPost(const PostProcessProfile& profile) {
    const ColorAdjustment* adjustment = profile.GetColorAdjustment();
    glDisable(GL_DEPTH_TEST);
    glDepthMask(GL_FALSE);
    glDisable(GL_BLEND);
    glDisable(GL_CULL_FACE);
    glUseProgram(postProgram_);
    glActiveTexture(GL_TEXTURE0);
    glBindTexture(GL_TEXTURE_2D, targetColor_);
    glUniform1i(postU_.scene, 0);
    // Settings are percentages around 0 and become factors around 1: -100 gives 0, 0 gives 1 and
    // 50 gives 1.5.
    glUniform1f(postU_.saturation, 1.0f + adjustment->Saturation() / 100.0f);
    glUniform1f(postU_.contrast, 1.0f + adjustment->Contrast() / 100.0f);
    // No vertex buffer is read: the three vertices carry no attributes, and the shader has to make
    // their positions itself.
    glBindVertexArray(emptyVao_);
    glDrawArrays(GL_TRIANGLES, 0, 3);
    glDepthMask(GL_TRUE);
}

// Reads the screen at the size of the last rendered frame, four bytes per pixel with the bottom
// row first, as GL delivers it. Without a usable size it returns false and leaves `rgba` alone.
bool GlBackend::ReadPixels(std::vector<unsigned char>& rgba, int& width, int& height) const {
    width = width_;
    height = height_;
    if (width <= 0 || height <= 0) {
        return false;
    }
    // The product is formed in size_t, so a large image cannot overflow int; 800 x 600 takes
    // 1,920,000 bytes.
    rgba.resize(static_cast<std::size_t>(width) * static_cast<std::size_t>(height) * 4u);
    glBindFramebuffer(GL_READ_FRAMEBUFFER, 0);
    // Rows follow each other without padding, which is the layout the buffer was sized for.
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    glReadPixels(0, 0, width, height, GL_RGBA, GL_UNSIGNED_BYTE, rgba.data());
    // GL keeps an error until it is asked for, so one raised before this call also makes the
    // result false.
    return glGetError() == GL_NO_ERROR;
}

void GlBackend::Finish() const {
    // Blocks until the GPU has carried out everything submitted so far.
    glFinish();
}

}  // namespace engine
