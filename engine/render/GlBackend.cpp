/*
 * Turns a world into pixels through OpenGL, one frame per Render call. The front end decides what
 * to draw and asks back through Upload for each mesh's GPU copy; Render then runs every camera
 * pass, brings an off-screen scene to the screen and paints the UI on top. The passes share one
 * instance buffer, one sprite buffer and one particle buffer, refilled as they go, and most draw
 * steps set the GL state they need and turn depth writes back on afterwards, because the next
 * clear depends on it. When a capture is requested, the same draws are also worked out on the CPU
 * and recorded in order for that one frame. Construction, drawing and destruction all need the GL
 * context to be current.
 */
#include "engine/render/GlBackend.h"

#include <cstddef>
#include <string>

#include <glm/common.hpp>
#include <glm/geometric.hpp>
#include <glm/gtc/type_ptr.hpp>
#include <glm/mat3x3.hpp>

#include "engine/base/DriverAllocationsIgnored.h"
#include "engine/base/Log.h"
#include "engine/input/Screen.h"
#include "engine/render/GlApi.h"
#include "engine/render/GlUiPainter.h"
#include "engine/render/GlUtil.h"
#include "engine/render/Mesh.h"
#include "engine/render/PostProcessProfile.h"
#include "engine/render/ProceduralTextures.h"
#include "engine/render/Shaders.h"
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
// Upload enables every location from kInstance to kEmission with one value per instance, so 3 to 8
// must stay contiguous and free of per-vertex data.
constexpr GLuint kEmission = 8;

// With a buffer bound, GL reads its pointer arguments as byte offsets into that buffer; this makes
// the cast in one place.
const void* Offset(std::size_t bytes) {
    return reinterpret_cast<const void*>(bytes);
}

// True when the three corners of every triangle carry the same normal (exactly: a flat
// normal per face), so that lighting per corner gives one shade per triangle.
bool Faceted(const Mesh& mesh) {
    const auto& normals = mesh.Normals();
    const auto& triangles = mesh.Triangles();
    // Upload fills in a fixed normal where one is missing, so a mesh with a different number of
    // normals is not judged here. The check also keeps the lookups below inside the normals for
    // any index that fits the vertices.
    if (normals.size() != mesh.Vertices().size()) {
        return false;
    }
    // Testing i + 2 leaves out a partial triangle at the end: with 7 indices only the triangles at
    // 0 and 3 are read.
    for (std::size_t i = 0; i + 2 < triangles.size(); i += 3) {
        const glm::vec3& n = normals[triangles[i]];
        if (normals[triangles[i + 1]] != n || normals[triangles[i + 2]] != n) {
            return false;
        }
    }
    return true;
}

// The front end's instances are read as they lie: model matrix, colour, emission.
static_assert(sizeof(MeshInstance) == sizeof(glm::mat4) + 2 * sizeof(glm::vec4));

// Points the instance attributes of the bound vertex array at `base` bytes into the buffer. The
// buffer must be bound first, because glVertexAttribPointer records whichever array buffer is
// bound at the call.
void InstanceAttributes(GLuint buffer, std::size_t base) {
    glBindBuffer(GL_ARRAY_BUFFER, buffer);
    const GLsizei stride = sizeof(MeshInstance);
    // A mat4 attribute takes four consecutive locations, one vec4 column each, so the columns go
    // to 3, 4, 5 and 6 at 16-byte steps.
    for (GLuint i = 0; i < 4; ++i) {
        glVertexAttribPointer(kInstance + i, 4, GL_FLOAT, GL_FALSE, stride,
                              Offset(base + i * sizeof(glm::vec4)));
    }
    glVertexAttribPointer(kColor, 4, GL_FLOAT, GL_FALSE, stride, Offset(base + sizeof(glm::mat4)));
    glVertexAttribPointer(kEmission, 4, GL_FLOAT, GL_FALSE, stride,
                          Offset(base + sizeof(glm::mat4) + sizeof(glm::vec4)));
}

}  // namespace

// Builds the programs, textures and vertex arrays that last as long as the backend. Mesh buffers
// and the off-screen target are left until a frame first needs them.
GlBackend::GlBackend(GlFlavor flavor) {
    // The shader compiler keeps its own tables for the life of the process.
    const DriverAllocationsIgnored ignored;
    // DrawInstances uses a texture kind directly as an index into meshPrograms_, so the faceted
    // program has to sit right after the last kind.
    static_assert(static_cast<std::size_t>(TextureKind::SoftDot) + 1 == kFacetedVariant,
                  "a mesh program for every texture kind");
    // These names follow the order of the texture kinds, with the faceted variant last;
    // kMeshPatternDefines is read with the same index and must keep that order too.
    const char* const meshNames[] = {"mesh", "checker mesh", "striped mesh", "textured mesh",
                                     "faceted mesh"};
    for (std::size_t kind = 0; kind < meshPrograms_.size(); ++kind) {
        const std::string define = shaders::kMeshPatternDefines[kind];
        MeshProgram& m = meshPrograms_[kind];
        // The define goes in front of both stages, so the vertex and fragment shader are compiled
        // as the same variant.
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

    // These brace lists fill the uniform structs by position, so their order must match the order
    // in which the members are declared.
    particleU_ = {
        gl::Uniform(particleProgram_, "uViewProj"), gl::Uniform(particleProgram_, "uCameraRight"),
        gl::Uniform(particleProgram_, "uCameraUp"), gl::Uniform(particleProgram_, "uTexture"),
        gl::Uniform(particleProgram_, "uAlphaTexture")};
    spriteU_ = {gl::Uniform(spriteProgram_, "uViewProj"), gl::Uniform(spriteProgram_, "uTexture"),
                gl::Uniform(spriteProgram_, "uAlphaTexture")};
    postU_ = {gl::Uniform(postProgram_, "uScene"), gl::Uniform(postProgram_, "uSaturation"),
              gl::Uniform(postProgram_, "uContrast")};

    for (const TextureKind kind :
         {TextureKind::None, TextureKind::Checker, TextureKind::Stripes, TextureKind::SoftDot}) {
        // Stored under the kind's own value, which is how TextureFor finds it. A new kind has to
        // be added to the list above, or its slot is not filled here.
        textures_[static_cast<std::size_t>(kind)] =
            gl::CreateTexture(ProceduralTextures::Get(kind), true);
    }

    GLuint ids[8] = {};
    glGenVertexArrays(3, ids);
    emptyVao_ = ids[0];
    quadVao_ = ids[1];
    spriteVao_ = ids[2];
    // The same array is reused for the buffer names; the vertex array names were copied out just
    // above.
    glGenBuffers(5, ids);
    instanceVbo_ = ids[0];
    quadVbo_ = ids[1];
    quadEbo_ = ids[2];
    particleVbo_ = ids[3];
    spriteVbo_ = ids[4];

    // The particle quad: corners in -0.5..0.5 with their uv, facing the camera by shader.
    const float quad[] = {-0.5f, -0.5f, 0, 0, 0, 0.5f,  -0.5f, 0, 1, 0,
                          0.5f,  0.5f,  0, 1, 1, -0.5f, 0.5f,  0, 0, 1};
    // Both triangles share the diagonal from corner 0 to corner 2. CaptureParticles spells out the
    // same six corners, so a change here belongs there too.
    const unsigned short quadIndices[] = {0, 1, 2, 0, 2, 3};
    glBindVertexArray(quadVao_);
    glBindBuffer(GL_ARRAY_BUFFER, quadVbo_);
    glBufferData(GL_ARRAY_BUFFER, sizeof(quad), quad, GL_STATIC_DRAW);
    glEnableVertexAttribArray(kPosition);
    glVertexAttribPointer(kPosition, 3, GL_FLOAT, GL_FALSE, 5 * sizeof(float), Offset(0));
    glEnableVertexAttribArray(kUv);
    glVertexAttribPointer(kUv, 2, GL_FLOAT, GL_FALSE, 5 * sizeof(float), Offset(3 * sizeof(float)));
    // The element buffer binding is part of the vertex array's state, so it has to be made while
    // quadVao_ is bound.
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, quadEbo_);
    glBufferData(GL_ELEMENT_ARRAY_BUFFER, sizeof(quadIndices), quadIndices, GL_STATIC_DRAW);
    // Each particle is two vec4s, centre with size and then colour. The attributes keep pointing
    // at the start of particleVbo_, so DrawParticles only has to refill that buffer before a draw.
    glBindBuffer(GL_ARRAY_BUFFER, particleVbo_);
    glEnableVertexAttribArray(kInstance);
    glVertexAttribPointer(kInstance, 4, GL_FLOAT, GL_FALSE, 2 * sizeof(glm::vec4), Offset(0));
    // A divisor of 1 moves the attribute on once per instance, so all four corners of a quad see
    // the same particle.
    glVertexAttribDivisor(kInstance, 1);
    glEnableVertexAttribArray(kColor);
    glVertexAttribPointer(kColor, 4, GL_FLOAT, GL_FALSE, 2 * sizeof(glm::vec4),
                          Offset(sizeof(glm::vec4)));
    glVertexAttribDivisor(kColor, 1);

    glBindVertexArray(spriteVao_);
    glBindBuffer(GL_ARRAY_BUFFER, spriteVbo_);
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
    // Leaves no vertex array bound, so that a later element buffer binding cannot change the
    // sprite layout.
    glBindVertexArray(0);

    // The painter is handed programs and a texture made above, so it comes after them here and
    // goes before them in the destructor.
    painter_ = std::make_unique<GlUiPainter>(spriteProgram_, flatSolidProgram_,
                                             TextureFor(TextureKind::None));
    gl::CheckErrors("renderer set-up");
}

// Needs the context that created the objects to be current. The painter goes first, while the
// programs and the texture it was given still exist.
GlBackend::~GlBackend() {
    painter_.reset();
    for (auto& [id, gpu] : meshes_) {
        const GLuint buffers[2] = {gpu.vbo, gpu.ebo};
        glDeleteBuffers(2, buffers);
        glDeleteVertexArrays(1, &gpu.vertexArray);
    }
    for (const unsigned t : textures_) {
        gl::DeleteTexture(t);
    }
    const GLuint buffers[5] = {instanceVbo_, quadVbo_, quadEbo_, particleVbo_, spriteVbo_};
    glDeleteBuffers(5, buffers);
    const GLuint vaos[3] = {emptyVao_, quadVao_, spriteVao_};
    glDeleteVertexArrays(3, vaos);
    // EnsureTarget creates the framebuffer, depth buffer and colour texture together, so a
    // non-zero framebuffer name stands for all three.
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

// Frees a mesh's GPU copy. An id with no entry is ignored, and uploading the mesh again later
// builds a new copy from scratch.
void GlBackend::ReleaseMesh(std::uint64_t meshId) {
    const auto it = meshes_.find(meshId);
    if (it == meshes_.end()) {
        return;
    }
    const GLuint buffers[2] = {it->second.vbo, it->second.ebo};
    glDeleteBuffers(2, buffers);
    glDeleteVertexArrays(1, &it->second.vertexArray);
    meshes_.erase(it);
}

// --- frame ------------------------------------------------------------------------------

const UploadedMesh* GlBackend::Upload(const Mesh& mesh) {
    // The first request for a mesh creates its entry here. The address of the entry is handed out
    // and used again when the batches are drawn, so entries must not move while other meshes are
    // added during the frame.
    GpuMesh& gpu = meshes_[mesh.Id()];
    // Refreshed even when nothing else changed, because CaptureMeshes reads the mesh through this
    // pointer later in the frame; the mesh has to live until then.
    gpu.source = &mesh;
    // An unchanged mesh that has buffers keeps its earlier verdict, good or bad. One that has
    // never had buffers is checked again on each request.
    if (gpu.vertexArray != 0 && gpu.revision == mesh.Revision()) {
        return gpu.valid ? &gpu : nullptr;
    }
    // Same indices and as many vertices as before: only the vertex buffer changes.
    const bool verticesOnly = gpu.vertexArray != 0 && gpu.valid &&
                              gpu.indexRevision == mesh.IndexRevision() &&
                              gpu.vertexCount == mesh.VertexCount();
    // The comparison above needs the values of the previous upload, so they are overwritten only
    // after it.
    gpu.revision = mesh.Revision();
    gpu.indexRevision = mesh.IndexRevision();
    gpu.vertexCount = mesh.VertexCount();
    // The full index check is skipped when only vertices changed: the same indices already passed
    // it against the same vertex count. A mesh without triangles counts as not drawable.
    gpu.valid = verticesOnly || (mesh.IsValid() && !mesh.Triangles().empty());
    if (!gpu.valid) {
        // The flag is not cleared when the mesh becomes valid again, so each entry logs at most
        // once instead of on every frame.
        if (!gpu.reported) {
            Log::Error("Renderer: mesh '" + mesh.Name() +
                       "' has indices outside its vertices or a partial triangle; not drawn");
            gpu.reported = true;
        }
        return nullptr;
    }
    // Reached on the first valid upload only. The vertex array then remembers the layout and the
    // element buffer, so later uploads just refill the buffers.
    if (gpu.vertexArray == 0) {
        GLuint ids[2] = {};
        glGenVertexArrays(1, ids);
        gpu.vertexArray = ids[0];
        glGenBuffers(2, ids);
        gpu.vbo = ids[0];
        gpu.ebo = ids[1];
        glBindVertexArray(gpu.vertexArray);
        glBindBuffer(GL_ARRAY_BUFFER, gpu.vbo);
        // Eight floats make 32 bytes per vertex: position at byte 0, normal at 12 and uv at 24.
        // The loop that fills vertexData_ below must write them in this order.
        const GLsizei stride = 8 * sizeof(float);
        glEnableVertexAttribArray(kPosition);
        glVertexAttribPointer(kPosition, 3, GL_FLOAT, GL_FALSE, stride, Offset(0));
        glEnableVertexAttribArray(kNormal);
        glVertexAttribPointer(kNormal, 3, GL_FLOAT, GL_FALSE, stride, Offset(3 * sizeof(float)));
        glEnableVertexAttribArray(kUv);
        glVertexAttribPointer(kUv, 2, GL_FLOAT, GL_FALSE, stride, Offset(6 * sizeof(float)));
        glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, gpu.ebo);
        // Enabling and divisors are set once per mesh; DrawInstances changes only the offsets for
        // each batch.
        for (GLuint i = kInstance; i <= kEmission; ++i) {
            glEnableVertexAttribArray(i);
            glVertexAttribDivisor(i, 1);
        }
        InstanceAttributes(instanceVbo_, 0);
    }
    // Missing normals or uv are filled in rather than refused: half-built run-time meshes
    // still show. The buffer is kept: a mesh animated on the CPU comes through every frame.
    const auto& v = mesh.Vertices();
    const auto& n = mesh.Normals();
    const auto& uv = mesh.Uv();
    std::vector<float>& data = vertexData_;
    data.clear();
    data.reserve(v.size() * 8);
    for (std::size_t i = 0; i < v.size(); ++i) {
        const glm::vec3 normal = i < n.size() ? n[i] : glm::vec3(0.0f, 1.0f, 0.0f);
        const glm::vec2 t = i < uv.size() ? uv[i] : glm::vec2(0.0f);
        data.insert(data.end(), {v[i].x, v[i].y, v[i].z, normal.x, normal.y, normal.z, t.x, t.y});
    }
    // Worked out again on each upload, since rewritten normals can make a faceted mesh smooth or
    // the other way round.
    gpu.faceted = Faceted(mesh);
    // Must come before the index upload below: GL_ELEMENT_ARRAY_BUFFER refers to the element
    // buffer of the bound vertex array.
    glBindVertexArray(gpu.vertexArray);
    glBindBuffer(GL_ARRAY_BUFFER, gpu.vbo);
    if (verticesOnly) {
        // The vertex count is unchanged, so the data fits the existing storage exactly: 100
        // vertices are 800 floats, or 3200 bytes, both times.
        glBufferSubData(GL_ARRAY_BUFFER, 0, static_cast<GLsizeiptr>(data.size() * sizeof(float)),
                        data.data());
    } else {
        // Copied to GLuint because DrawInstances draws with GL_UNSIGNED_INT and computes its byte
        // offsets from that size.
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

// Draws one frame in a fixed order: build the list, choose the target, run the passes, bring an
// off-screen scene to the screen, then paint the UI. `stats` is reset first and added to by each
// step.
void GlBackend::Render(World& world, const FrameSettings& settings, RenderStats& stats) {
    stats = {};
    // The size is kept in members because ReadPixels uses the size of the last rendered frame.
    width_ = Screen::Width();
    height_ = Screen::Height();
    const glm::vec2 size(static_cast<float>(width_), static_cast<float>(height_));
    // The backend passes itself in so that the front end can call Upload. Uploads bind buffers and
    // vertex arrays, so this runs before any drawing state is set.
    const DrawList& list = frontEnd_.Build(world, settings, size, *this);
    if (capture_ != nullptr) {
        capture_->Clear();
        painter_->CaptureInto(capture_);
    }

    // Without a post program the grading is dropped, and a scaled scene then takes the plain blit
    // further down.
    stats.postProcess = list.grade != nullptr && postProgram_ != 0;
    stats.sceneScale = list.scaled ? settings.sceneScale : 1.0f;
    if (capture_ != nullptr && (stats.postProcess || list.scaled)) {
        capture_->offscreen = true;
    }
    if (stats.postProcess || list.scaled) {
        // The last argument picks the filter: linear when the scene will be stretched, nearest
        // when it is drawn at screen size and only graded.
        EnsureTarget(list.sceneWidth, list.sceneHeight, list.scaled);
        glBindFramebuffer(GL_FRAMEBUFFER, targetFbo_);
        glViewport(0, 0, targetWidth_, targetHeight_);
    } else {
        glBindFramebuffer(GL_FRAMEBUFFER, 0);
        glViewport(0, 0, width_, height_);
    }
    // glClear obeys the scissor box and the write masks, so anything left over from earlier
    // drawing would make the clears below miss pixels or channels.
    glDisable(GL_SCISSOR_TEST);
    glDepthMask(GL_TRUE);
    glColorMask(GL_TRUE, GL_TRUE, GL_TRUE, GL_TRUE);

    if (list.Passes().empty()) {
        const Color& c = DrawList::kNoCameraColor;
        glClearColor(c.r, c.g, c.b, c.a);
        glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
        CaptureClear(true, true, c);
    }
    for (const CameraPass& pass : list.Passes()) {
        DrawPass(pass, list, stats);
    }
    stats.cameras = static_cast<int>(list.Passes().size());

    // Grading also does the stretching of a scaled scene, because its triangle covers the whole
    // screen while sampling the smaller target. That is why the blit is only the other branch.
    if (stats.postProcess) {
        glBindFramebuffer(GL_FRAMEBUFFER, 0);
        glViewport(0, 0, width_, height_);
        DrawPost(*list.grade);
        ++stats.drawCalls;
    } else if (list.scaled) {
        // Only colour is copied, since the UI that follows does not need the scene's depth. The
        // blit is not counted as a draw call.
        glBindFramebuffer(GL_READ_FRAMEBUFFER, targetFbo_);
        glBindFramebuffer(GL_DRAW_FRAMEBUFFER, 0);
        glBlitFramebuffer(0, 0, targetWidth_, targetHeight_, 0, 0, width_, height_,
                          GL_COLOR_BUFFER_BIT, GL_LINEAR);
        glBindFramebuffer(GL_FRAMEBUFFER, 0);
        glViewport(0, 0, width_, height_);
    }

    // The UI is painted after the scene has reached the screen, so it stays at full resolution and
    // is not graded.
    painter_->Begin(size);
    Canvas::PaintAll(*painter_);
    // Submitted after the canvases and before End, so the particles join the painter's own work
    // and are included in its draw call count.
    DrawScreenParticles(list, stats);
    painter_->End();
    stats.drawCalls += painter_->DrawCalls();
    stats.glyphs += painter_->Glyphs();
    if (capture_ != nullptr) {
        // A capture lasts for one frame: both pointers are dropped so that the next frame neither
        // records nor touches the caller's capture.
        painter_->CaptureInto(nullptr);
        capture_ = nullptr;
    }
    gl::CheckErrors("frame");
}

// Draws one camera in an order that the blending relies on: opaque meshes fill the depth buffer,
// the sky takes what is left, and everything translucent goes on top.
void GlBackend::DrawPass(const CameraPass& pass, const DrawList& list, RenderStats& stats) {
    switch (pass.clear) {
        case CameraClear::Sky:
        case CameraClear::SolidColor:
            glClearColor(pass.clearColor.r, pass.clearColor.g, pass.clearColor.b, 1.0f);
            glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
            CaptureClear(true, true,
                         Color{pass.clearColor.r, pass.clearColor.g, pass.clearColor.b, 1.0f});
            break;
        case CameraClear::DepthOnly:
            glClear(GL_DEPTH_BUFFER_BIT);
            CaptureClear(false, true, Color{});
            break;
    }
    if (!pass.instances.empty()) {
        // Opaque and transparent instances go up together once per pass; each batch finds its own
        // range through firstInstance.
        glBindBuffer(GL_ARRAY_BUFFER, instanceVbo_);
        glBufferData(GL_ARRAY_BUFFER,
                     static_cast<GLsizeiptr>(pass.instances.size() * sizeof(MeshInstance)),
                     pass.instances.data(), GL_STREAM_DRAW);
    }
    DrawMeshes(pass, list, pass.opaque, false, stats);
    if (pass.clear == CameraClear::Sky) {
        // Behind everything opaque: on a software rasterizer this saves shading the whole
        // screen twice.
        DrawSky(pass, stats);
    }
    // Depth writes are off from here on, so what is drawn later is hidden by opaque meshes but not
    // by other translucent things; the order of the calls decides how those overlap.
    DrawMeshes(pass, list, pass.transparent, true, stats);
    DrawTrails(pass, stats);
    DrawParticles(pass, list, stats);
    DrawLabels(pass, stats);
}

void GlBackend::DrawSky(const CameraPass& pass, RenderStats& stats) {
    glEnable(GL_DEPTH_TEST);
    // The sky lies exactly at the far plane, the depth a clear leaves behind. GL_LESS would reject
    // it everywhere, while GL_LEQUAL lets it through where nothing opaque was drawn.
    glDepthFunc(GL_LEQUAL);
    glDepthMask(GL_FALSE);
    glDisable(GL_BLEND);
    glDisable(GL_CULL_FACE);
    glUseProgram(solidProgram_);
    // The sky's vertices are already in clip space, so they go through an identity matrix instead
    // of the camera's.
    glUniformMatrix4fv(solidViewProj_, 1, GL_FALSE, glm::value_ptr(glm::mat4(1.0f)));
    DrawSprites(pass.sky, TextureFor(TextureKind::None), stats);
    glDepthMask(GL_TRUE);
    if (capture_ != nullptr) {
        CapturedDraw draw;
        draw.depthTest = true;
        CaptureSprites(pass.sky, glm::mat4(1.0f), draw);
    }
}

void GlBackend::DrawMeshes(const CameraPass& pass, const DrawList& list,
                           const std::vector<MeshBatch>& batches, bool transparentPass,
                           RenderStats& stats) {
    if (batches.empty()) {
        return;
    }
    // Uniform values belong to a program, so each variant gets the camera and light up front.
    // DrawInstances can then switch between variants and set only what differs per batch.
    for (const MeshProgram& m : meshPrograms_) {
        glUseProgram(m.id);
        glUniformMatrix4fv(m.viewProj, 1, GL_FALSE, glm::value_ptr(pass.viewProj));
        glUniform3fv(m.toLight, 1, glm::value_ptr(list.toLight));
        glUniform3fv(m.lightColor, 1, glm::value_ptr(list.lightColor));
        glUniform3fv(m.ambientSky, 1, glm::value_ptr(list.ambientSky));
        glUniform3fv(m.ambientGround, 1, glm::value_ptr(list.ambientGround));
        glUniform1i(m.texture, 0);
    }
    // The loop leaves the last program bound; noting it here lets DrawInstances skip a needless
    // glUseProgram.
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
        // Alpha has its own factors so that an opaque target stays opaque: alpha 0.5 over 1 gives
        // 0.5 + 1 * 0.5 = 1, where the colour factors would give 0.25 + 0.5 = 0.75.
        glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
        glDepthMask(GL_FALSE);
    } else {
        glDisable(GL_BLEND);
        glDepthMask(GL_TRUE);
    }
    for (const MeshBatch& batch : batches) {
        DrawInstances(batch, stats);
        if (capture_ != nullptr) {
            CaptureMeshes(pass, list, batch, transparentPass);
        }
    }
    // Restored because the next pass starts with a depth clear, which does nothing while depth
    // writes are off.
    glDepthMask(GL_TRUE);
    glDisable(GL_BLEND);
}

void GlBackend::DrawInstances(const MeshBatch& batch, RenderStats& stats) {
    // The faceted program serves untextured meshes only; a faceted mesh with a pattern or texture
    // uses the program of its texture kind.
    const MeshProgram& program =
        meshPrograms_[batch.texture == TextureKind::None && batch.mesh->faceted
                          ? kFacetedVariant
                          : static_cast<std::size_t>(batch.texture)];
    if (meshProgramInUse_ != &program) {
        glUseProgram(program.id);
        meshProgramInUse_ = &program;
    }
    // Set for each batch, because the program keeps the value of the batch before.
    glUniform1f(program.unlit, batch.unlit ? 1.0f : 0.0f);
    if (batch.texture != TextureKind::None) {
        glUniform4f(program.uvTransform, batch.textureScale.x, batch.textureScale.y,
                    batch.textureOffset.x, batch.textureOffset.y);
        glBindTexture(GL_TEXTURE_2D, TextureFor(batch.texture));
    }
    glBindVertexArray(batch.mesh->vertexArray);
    // The start of the batch is put into the attribute offsets, as OpenGL ES 3.0 has no
    // base-instance draw. An instance is 96 bytes, so firstInstance 3 starts at byte 288, with its
    // colour at 352 and its emission at 368.
    InstanceAttributes(instanceVbo_, batch.firstInstance * sizeof(MeshInstance));
    // The index start is a byte offset: indexStart 36 becomes 144.
    glDrawElementsInstanced(GL_TRIANGLES, batch.indexCount, GL_UNSIGNED_INT,
                            Offset(static_cast<std::size_t>(batch.indexStart) * sizeof(GLuint)),
                            static_cast<GLsizei>(batch.instanceCount));
    ++stats.drawCalls;
    stats.meshInstances += static_cast<int>(batch.instanceCount);
}

// Draws the frame's shared particle list for this camera. The shader turns the quads towards the
// viewer with the pass's right and up, so the same data serves every pass.
void GlBackend::DrawParticles(const CameraPass& pass, const DrawList& list, RenderStats& stats) {
    if (list.particles.empty()) {
        return;
    }
    glUseProgram(particleProgram_);
    glUniformMatrix4fv(particleU_.viewProj, 1, GL_FALSE, glm::value_ptr(pass.viewProj));
    glUniform3fv(particleU_.right, 1, glm::value_ptr(pass.right));
    glUniform3fv(particleU_.up, 1, glm::value_ptr(pass.up));
    glUniform1i(particleU_.texture, 0);
    glUniform1f(particleU_.alpha, 0.0f);
    glEnable(GL_DEPTH_TEST);
    glDepthMask(GL_FALSE);
    glDisable(GL_CULL_FACE);
    glEnable(GL_BLEND);
    glBindVertexArray(quadVao_);
    for (const ParticleDraw& draw : list.particles) {
        if (draw.additive) {
            // Adds the colour, weighted by its alpha, to what is already there, so overlapping
            // particles brighten each other whatever their order.
            glBlendFunc(GL_SRC_ALPHA, GL_ONE);
        } else {
            glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE,
                                GL_ONE_MINUS_SRC_ALPHA);
        }
        glBindTexture(GL_TEXTURE_2D, TextureFor(draw.texture));
        glBindBuffer(GL_ARRAY_BUFFER, particleVbo_);
        // Offsets count vec4s, two per particle: first 10 with count 5 starts at element 20 and
        // uploads 160 bytes. The data lands at the start of the buffer, where quadVao_ expects it.
        glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(draw.count * 2 * sizeof(glm::vec4)),
                     list.particleData.data() + draw.first * 2, GL_STREAM_DRAW);
        glDrawElementsInstanced(GL_TRIANGLES, 6, GL_UNSIGNED_SHORT, Offset(0),
                                static_cast<GLsizei>(draw.count));
        if (capture_ != nullptr) {
            CaptureParticles(pass, list, draw);
        }
        ++stats.drawCalls;
        stats.particles += static_cast<int>(draw.count);
    }
    glDepthMask(GL_TRUE);
    glDisable(GL_BLEND);
}

// Uploads and draws one triangle list. The caller must already have set the program, its uniforms
// and the blend and depth state; an empty list costs no draw call.
void GlBackend::DrawSprites(const std::vector<SpriteVertex>& vertices, unsigned texture,
                            RenderStats& stats) {
    if (vertices.empty()) {
        return;
    }
    glBindTexture(GL_TEXTURE_2D, texture);
    glBindVertexArray(spriteVao_);
    glBindBuffer(GL_ARRAY_BUFFER, spriteVbo_);
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(vertices.size() * sizeof(SpriteVertex)),
                 vertices.data(), GL_STREAM_DRAW);
    glDrawArrays(GL_TRIANGLES, 0, static_cast<GLsizei>(vertices.size()));
    ++stats.drawCalls;
}

namespace {

// Locations of -1 (a program without that uniform) are ignored by GL.
void BeginSprites(unsigned program, int viewProjLocation, int textureLocation, int alphaLocation,
                  const glm::mat4& viewProj) {
    glUseProgram(program);
    glUniformMatrix4fv(viewProjLocation, 1, GL_FALSE, glm::value_ptr(viewProj));
    glUniform1i(textureLocation, 0);
    glUniform1f(alphaLocation, 0.0f);
    glActiveTexture(GL_TEXTURE0);
    glEnable(GL_DEPTH_TEST);
    // Depth writes stay off and blending stays on after this returns; the caller has to put both
    // back once its sprites are drawn.
    glDepthMask(GL_FALSE);
    glDisable(GL_CULL_FACE);
    glEnable(GL_BLEND);
    glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
}

}  // namespace

void GlBackend::DrawTrails(const CameraPass& pass, RenderStats& stats) {
    if (pass.trails.empty()) {
        return;
    }
    // The solid program is used without a texture or alpha uniform, hence the two locations of -1.
    BeginSprites(solidProgram_, solidViewProj_, -1, -1, pass.viewProj);
    DrawSprites(pass.trails, TextureFor(TextureKind::None), stats);
    stats.trailVertices += static_cast<int>(pass.trails.size());
    if (capture_ != nullptr) {
        CapturedDraw draw;
        draw.depthTest = true;
        draw.blend = CapturedBlend::Alpha;
        CaptureSprites(pass.trails, pass.viewProj, draw);
    }
    glDepthMask(GL_TRUE);
    glDisable(GL_BLEND);
}

void GlBackend::DrawLabels(const CameraPass& pass, RenderStats& stats) {
    stats.glyphs += pass.glyphs;
    bool begun = false;
    for (const LabelBatch& batch : pass.labels) {
        if (batch.vertices.empty()) {
            continue;
        }
        // The state is set at the first batch that has vertices, so a pass without visible text
        // changes nothing and several fonts share one set-up.
        if (!begun) {
            begun = true;
            BeginSprites(spriteProgram_, spriteU_.viewProj, spriteU_.texture, spriteU_.alpha,
                         pass.viewProj);
        }
        // Font atlases come from the painter; textures_ holds only the procedural kinds. The
        // lookup comes before DrawSprites, which binds the result itself.
        const unsigned atlas = painter_->TextureFor(batch.font->Atlas());
        DrawSprites(batch.vertices, atlas, stats);
        if (capture_ != nullptr) {
            CapturedDraw draw;
            draw.shading = CapturedShading::Texture;
            draw.texture = atlas;
            draw.depthTest = true;
            draw.blend = CapturedBlend::Alpha;
            CaptureSprites(batch.vertices, pass.viewProj, draw);
        }
    }
    if (begun) {
        glDepthMask(GL_TRUE);
        glDisable(GL_BLEND);
    }
}

// Must run between the painter's Begin and End. Draw calls are left to the painter's own count, so
// only the particles are added here.
void GlBackend::DrawScreenParticles(const DrawList& list, RenderStats& stats) {
    for (const ScreenParticle& p : list.screenParticles) {
        painter_->DrawTexture(p.rect, ProceduralTextures::Get(p.texture), p.color);
    }
    stats.particles += static_cast<int>(list.screenParticles.size());
}

// Makes the off-screen target match the given size and filter, and returns at once when it already
// does. The GL names are created once; a change only gives them new storage.
void GlBackend::EnsureTarget(int width, int height, bool smooth) {
    if (targetFbo_ != 0 && targetWidth_ == width && targetHeight_ == height &&
        targetSmooth_ == smooth) {
        return;
    }
    if (targetFbo_ == 0) {
        glGenFramebuffers(1, &targetFbo_);
        glGenRenderbuffers(1, &targetDepth_);
        glGenTextures(1, &targetColor_);
    }
    targetWidth_ = width;
    targetHeight_ = height;
    targetSmooth_ = smooth;
    const GLint filter = smooth ? GL_LINEAR : GL_NEAREST;
    glBindTexture(GL_TEXTURE_2D, targetColor_);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, width, height, 0, GL_RGBA, GL_UNSIGNED_BYTE, nullptr);
    // GL's default minifying filter expects mipmaps. This texture has a single level, so without
    // this setting it would be incomplete and could not be sampled.
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, filter);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, filter);
    // Clamping keeps linear filtering at the border from mixing in pixels from the opposite edge.
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
    glBindRenderbuffer(GL_RENDERBUFFER, targetDepth_);
    glRenderbufferStorage(GL_RENDERBUFFER, GL_DEPTH_COMPONENT24, width, height);
    glBindFramebuffer(GL_FRAMEBUFFER, targetFbo_);
    glFramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, targetColor_, 0);
    glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_RENDERBUFFER, targetDepth_);
    if (glCheckFramebufferStatus(GL_FRAMEBUFFER) != GL_FRAMEBUFFER_COMPLETE) {
        Log::Error("Renderer: the post-processing target is incomplete");
    }
}

// Draws the off-screen colour over the currently bound framebuffer; Render binds the screen and
// its viewport first.
void GlBackend::DrawPost(const ColorAdjustment& adjustment) {
    glDisable(GL_DEPTH_TEST);
    glDepthMask(GL_FALSE);
    glDisable(GL_BLEND);
    glDisable(GL_CULL_FACE);
    glUseProgram(postProgram_);
    glActiveTexture(GL_TEXTURE0);
    glBindTexture(GL_TEXTURE_2D, targetColor_);
    glUniform1i(postU_.scene, 0);
    // The adjustments are percentages around zero: 0 gives a factor of 1 and changes nothing, 25
    // gives 1.25 and -100 gives 0.
    glUniform1f(postU_.saturation, 1.0f + adjustment.Saturation() / 100.0f);
    glUniform1f(postU_.contrast, 1.0f + adjustment.Contrast() / 100.0f);
    // A core profile refuses to draw without a vertex array. This one has no attributes enabled,
    // as the vertex shader makes the three corners itself.
    glBindVertexArray(emptyVao_);
    glDrawArrays(GL_TRIANGLES, 0, 3);
    glDepthMask(GL_TRUE);
}

// --- capture: what the shaders of Shaders.cpp work out, on the CPU -----------------------

void GlBackend::CaptureClear(bool color, bool depth, const Color& value) {
    // Checked here so that the clears can call this unconditionally; the other capture methods
    // need capture_ to be set and are guarded by their callers.
    if (capture_ == nullptr) {
        return;
    }
    CapturedDraw draw;
    draw.clearColor = color;
    draw.clearDepth = depth;
    draw.clearValue = {value.r, value.g, value.b, value.a};
    capture_->draws.push_back(draw);
}

// Records a batch as a plain triangle list, repeating on the CPU what the mesh shaders compute. It
// reads the mesh itself, not the GPU copy, so the mesh must not change between its upload and this
// call.
void GlBackend::CaptureMeshes(const CameraPass& pass, const DrawList& list, const MeshBatch& batch,
                              bool transparent) {
    // The downcast holds because batch meshes come from Upload, which hands out GpuMesh entries.
    const auto& gpu = static_cast<const GpuMesh&>(*batch.mesh);
    if (gpu.source == nullptr) {
        return;
    }
    const Mesh& mesh = *gpu.source;
    const auto& positions = mesh.Vertices();
    const auto& normals = mesh.Normals();
    const auto& uvs = mesh.Uv();
    const auto& triangles = mesh.Triangles();
    CapturedDraw draw;
    draw.first = capture_->vertices.size();
    // The two patterns are computed per pixel and need no texture name; any other textured kind is
    // recorded as a sample of its texture.
    draw.shading = batch.texture == TextureKind::Checker   ? CapturedShading::Checker
                   : batch.texture == TextureKind::Stripes ? CapturedShading::Stripes
                   : batch.texture == TextureKind::None    ? CapturedShading::Color
                                                           : CapturedShading::Texture;
    if (draw.shading == CapturedShading::Texture) {
        draw.texture = TextureFor(batch.texture);
    }
    draw.blend = transparent ? CapturedBlend::Alpha : CapturedBlend::None;
    draw.depthTest = true;
    draw.depthWrite = !transparent;
    draw.cull = true;
    const bool uv = batch.texture != TextureKind::None;
    const float unlit = batch.unlit ? 1.0f : 0.0f;
    for (std::size_t i = 0; i < batch.instanceCount; ++i) {
        const MeshInstance& instance = pass.instances[batch.firstInstance + i];
        const glm::mat3 linear(instance.model);
        // The squared length of each model axis, which is the squared scale along it; the normal
        // below is divided by this.
        const glm::vec3 scale2(glm::dot(linear[0], linear[0]), glm::dot(linear[1], linear[1]),
                               glm::dot(linear[2], linear[2]));
        for (int k = 0; k < batch.indexCount; ++k) {
            const std::size_t index = triangles[static_cast<std::size_t>(batch.indexStart + k)];
            const glm::vec3 normal =
                index < normals.size() ? normals[index] : glm::vec3(0.0f, 1.0f, 0.0f);
            const glm::vec2 texel = index < uvs.size() ? uvs[index] : glm::vec2(0.0f);
            // Dividing by the squared scale before applying the matrix gives the inverse-transpose
            // direction without inverting, as long as there is no shear. With scale (2, 1, 1), a
            // normal along (1, 1, 0) becomes (0.25, 1, 0), then (0.5, 1, 0). The lower bound
            // avoids dividing by zero on a flattened axis.
            const glm::vec3 n =
                glm::normalize(linear * (normal / glm::max(scale2, glm::vec3(1e-12f))));
            const float ndl = glm::max(glm::dot(n, list.toLight), 0.0f);
            // Ambient light runs from ground to sky with the normal's height: n.y of -1 takes the
            // ground colour, 0 an even mix and 1 the sky colour. Faces turned away from the light
            // get this part alone.
            const glm::vec3 light =
                glm::mix(list.ambientGround, list.ambientSky, n.y * 0.5f + 0.5f) +
                list.lightColor * ndl;
            // With unlit at 1 the light is replaced by white, which leaves the instance's own
            // colour.
            const glm::vec3 shade =
                glm::vec3(instance.color) * glm::mix(light, glm::vec3(1.0f), unlit);
            CapturedVertex v;
            v.clip = pass.viewProj * (instance.model * glm::vec4(positions[index], 1.0f));
            // A pattern or texture changes the colour per pixel and emission is added after that,
            // so it has to travel separately. Without one, it can be added into the vertex colour
            // straight away.
            if (uv) {
                v.color = glm::vec4(shade, instance.color.a);
                v.u = texel.x;
                v.v = texel.y;
                v.uvTransform = {batch.textureScale, batch.textureOffset};
                v.emissionR = instance.emission.r;
                v.emissionG = instance.emission.g;
                v.emissionB = instance.emission.b;
            } else {
                v.color = glm::vec4(shade + glm::vec3(instance.emission), instance.color.a);
            }
            capture_->vertices.push_back(v);
        }
    }
    // Vertices are written out per index and per instance, so 2 instances of 36 indices count 72.
    draw.count = capture_->vertices.size() - draw.first;
    capture_->draws.push_back(draw);
}

// Takes `draw` by value with the state already filled in and adds the vertex range. An empty list
// records nothing, just as DrawSprites draws nothing.
void GlBackend::CaptureSprites(const std::vector<SpriteVertex>& vertices, const glm::mat4& viewProj,
                               CapturedDraw draw) {
    if (vertices.empty()) {
        return;
    }
    draw.first = capture_->vertices.size();
    draw.count = vertices.size();
    for (const SpriteVertex& s : vertices) {
        CapturedVertex v;
        v.clip = viewProj * glm::vec4(s.x, s.y, s.z, 1.0f);
        v.color = {s.r, s.g, s.b, s.a};
        v.u = s.u;
        v.v = s.v;
        capture_->vertices.push_back(v);
    }
    capture_->draws.push_back(draw);
}

// Expands each particle into six world-space corners, as the particle shader does with the
// instanced quad.
void GlBackend::CaptureParticles(const CameraPass& pass, const DrawList& list,
                                 const ParticleDraw& draw) {
    // The particle quad's corners and uv, as two triangles (0 1 2, 0 2 3).
    static constexpr float kCorners[6][4] = {{-0.5f, -0.5f, 0, 0}, {0.5f, -0.5f, 1, 0},
                                             {0.5f, 0.5f, 1, 1},   {-0.5f, -0.5f, 0, 0},
                                             {0.5f, 0.5f, 1, 1},   {-0.5f, 0.5f, 0, 1}};
    CapturedDraw captured;
    captured.first = capture_->vertices.size();
    captured.shading = CapturedShading::Texture;
    captured.texture = TextureFor(draw.texture);
    captured.blend = draw.additive ? CapturedBlend::Additive : CapturedBlend::Alpha;
    captured.depthTest = true;
    for (std::size_t i = 0; i < draw.count; ++i) {
        // Particle data comes in pairs counted from the emitter's first: with first 10, particle 2
        // has its centre and size at 24 and its colour at 25.
        const glm::vec4& centreSize = list.particleData[(draw.first + i) * 2];
        const glm::vec4& color = list.particleData[(draw.first + i) * 2 + 1];
        for (const auto& c : kCorners) {
            // The corners lie half a unit from the centre along the camera's right and up, so a
            // size of 2 reaches one world unit to each side.
            const glm::vec3 corner = (pass.right * c[0] + pass.up * c[1]) * centreSize.w;
            CapturedVertex v;
            v.clip = pass.viewProj * glm::vec4(glm::vec3(centreSize) + corner, 1.0f);
            v.color = color;
            v.u = c[2];
            v.v = c[3];
            capture_->vertices.push_back(v);
        }
    }
    captured.count = capture_->vertices.size() - captured.first;
    capture_->draws.push_back(captured);
}

// Reads the screen as tightly packed RGBA, bottom row first, at the size of the last rendered
// frame. Call it before the buffers are swapped, since the back buffer's content is undefined
// afterwards. With an empty screen it returns false and leaves `rgba` alone, but the size is still
// written.
bool GlBackend::ReadPixels(std::vector<unsigned char>& rgba, int& width, int& height) const {
    width = width_;
    height = height_;
    if (width <= 0 || height <= 0) {
        return false;
    }
    rgba.resize(static_cast<std::size_t>(width) * static_cast<std::size_t>(height) * 4u);
    glBindFramebuffer(GL_READ_FRAMEBUFFER, 0);
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    glReadPixels(0, 0, width, height, GL_RGBA, GL_UNSIGNED_BYTE, rgba.data());
    // glGetError reports any error still pending, so one left by an earlier call also makes this
    // false.
    return glGetError() == GL_NO_ERROR;
}

// Blocks until the GPU has completed everything issued so far; glFlush would only see to it that
// the work is started.
void GlBackend::Finish() const {
    glFinish();
}

}  // namespace engine
