/*
 * Replays a captured frame with plain GL calls and times it, after checking that it paints the
 * same picture as the renderer. RunFloor drives the work: it captures one frame, builds a
 * FloorReplay from it, draws that once for ComparePictures, then draws it repeatedly under the
 * benchmark's clock. The constructor does the costly work up front (programs, vertex upload,
 * joining draws into runs), so Draw only walks the runs and issues the state that changes.
 * Textures and samplers are bound by the GL names in the capture, so they must still exist while a
 * replay draws.
 */
#include "bench/FloorReplay.h"

#include <algorithm>
#include <cstdlib>
#include <string>

#include "engine/app/PngWriter.h"
#include "engine/platform/Platform.h"
#include "engine/render/GlApi.h"
#include "engine/render/GlUtil.h"
#include "engine/render/Renderer.h"

namespace {

// The attribute locations here must match the numbers the constructor passes to
// glVertexAttribPointer. aUvTransform holds a scale in xy and an offset in zw: a uv of (0.5, 0.5)
// with (2, 2, 0.25, 0) becomes (1.25, 1).
const char* const kVertex = R"(
layout(location = 0) in vec4 aClip;
layout(location = 1) in vec4 aColor;
layout(location = 2) in vec2 aUv;
layout(location = 3) in vec3 aEmission;
layout(location = 4) in vec4 aUvTransform;
out vec4 vColor;
out vec2 vUv;
out vec3 vEmission;
void main() {
    vColor = aColor;
    vUv = aUv * aUvTransform.xy + aUvTransform.zw;
    vEmission = aEmission;
    gl_Position = aClip;
}
)";

// The same per-pixel work as the game's shaders (engine/render/Shaders.cpp), nothing more.
const char* const kFragment = R"(
in vec4 vColor;
in vec2 vUv;
in vec3 vEmission;
#ifdef TEXTURE
uniform sampler2D uTexture;
#endif
out vec4 fragColor;
void main() {
#if defined(CHECKER)
    vec2 p = vUv * 2.0;
    vec2 w = max(max(abs(dFdx(p)), abs(dFdy(p))), vec2(1.0 / 32.0));
    vec2 i = 2.0 * (abs(fract((p - 0.5 * w) * 0.5) - 0.5) -
                    abs(fract((p + 0.5 * w) * 0.5) - 0.5)) / w;
    vec4 t = vec4(vec3(mix(1.0, 0.86, 0.5 - 0.5 * i.x * i.y)), 1.0);
    fragColor = vec4(vColor.rgb * t.rgb + vEmission, vColor.a);
#elif defined(STRIPES)
    float s = (vUv.x + vUv.y) * 4.0;
    float ramp = max(0.05, fwidth(s));
    float edge = clamp((abs(fract(s) - 0.5) - 0.245) / ramp + 0.5, 0.0, 1.0);
    fragColor = vec4(vColor.rgb * (1.0 - 0.3 * (1.0 - edge)) + vEmission, vColor.a);
#elif defined(TEXTURE)
    vec4 t = texture(uTexture, vUv);
    fragColor = vec4(vColor.rgb * t.rgb + vEmission, vColor.a * t.a);
#else
    fragColor = vColor;
#endif
}
)";

// Indexed by the value of CapturedShading, since Draw casts a run's shading straight to an index
// into programs_. Reordering either side would draw runs with the wrong program.
const char* const kDefines[4] = {"", "#define CHECKER\n", "#define STRIPES\n", "#define TEXTURE\n"};

// Whether two draws can share one set of GL state. The scissor box counts only when scissoring is
// on, so a leftover box doesn't split runs. Vertex ranges and clears are not compared; callers
// check those themselves.
bool SameState(const engine::CapturedDraw& a, const engine::CapturedDraw& b) {
    return a.shading == b.shading && a.texture == b.texture && a.sampler == b.sampler &&
           a.blend == b.blend && a.depthTest == b.depthTest && a.depthWrite == b.depthWrite &&
           a.cull == b.cull && a.scissor == b.scissor &&
           (!a.scissor || a.scissorBox == b.scissorBox);
}

// With a buffer bound, glVertexAttribPointer takes a byte offset into it, passed as a pointer.
const void* Offset(std::size_t bytes) {
    return reinterpret_cast<const void*>(bytes);
}

}  // namespace

// Copies all it needs from the capture: the vertices go to the GL buffer and the draws into runs_,
// so the capture may be dropped afterwards.
FloorReplay::FloorReplay(engine::GlFlavor flavor, const engine::FrameCapture& capture) {
    const char* const names[4] = {"floor colour", "floor checker", "floor stripes",
                                  "floor texture"};
    for (std::size_t i = 0; i < programs_.size(); ++i) {
        // The define goes in front of the shared fragment source, so that its #if chain picks one
        // kind of pixel work at compile time.
        const std::string define = kDefines[i];
        programs_[i] = engine::gl::BuildProgram(flavor, names[i], kVertex, define + kFragment);
        if (i == 3) {
            // glUniform1i writes to the program in use, so it is selected first. Unit 0 is the one
            // Draw makes active.
            glUseProgram(programs_[i]);
            glUniform1i(engine::gl::Uniform(programs_[i], "uTexture"), 0);
        }
    }
    GLuint vao = 0;
    GLuint vbo = 0;
    glGenVertexArrays(1, &vao);
    glGenBuffers(1, &vbo);
    vao_ = vao;
    vbo_ = vbo;
    // The vertex array records the attribute layout and the buffer behind each attribute, so it is
    // bound before them and Draw needs to bind nothing else for its vertices.
    glBindVertexArray(vao_);
    glBindBuffer(GL_ARRAY_BUFFER, vbo_);
    glBufferData(GL_ARRAY_BUFFER,
                 static_cast<GLsizeiptr>(capture.vertices.size() * sizeof(engine::CapturedVertex)),
                 capture.vertices.data(), GL_STATIC_DRAW);
    const GLsizei stride = sizeof(engine::CapturedVertex);
    glEnableVertexAttribArray(0);
    glVertexAttribPointer(0, 4, GL_FLOAT, GL_FALSE, stride,
                          Offset(offsetof(engine::CapturedVertex, clip)));
    glEnableVertexAttribArray(1);
    glVertexAttribPointer(1, 4, GL_FLOAT, GL_FALSE, stride,
                          Offset(offsetof(engine::CapturedVertex, color)));
    glEnableVertexAttribArray(2);
    // Reads two floats starting at u, so the second coordinate must directly follow it in
    // CapturedVertex. The emission below likewise takes three floats from emissionR on.
    glVertexAttribPointer(2, 2, GL_FLOAT, GL_FALSE, stride,
                          Offset(offsetof(engine::CapturedVertex, u)));
    glEnableVertexAttribArray(3);
    glVertexAttribPointer(3, 3, GL_FLOAT, GL_FALSE, stride,
                          Offset(offsetof(engine::CapturedVertex, emissionR)));
    glEnableVertexAttribArray(4);
    glVertexAttribPointer(4, 4, GL_FLOAT, GL_FALSE, stride,
                          Offset(offsetof(engine::CapturedVertex, uvTransform)));
    glBindVertexArray(0);

    // Draws next to each other in the buffer with the same state are one draw.
    for (const engine::CapturedDraw& draw : capture.draws) {
        // An entry with no vertices and no clear does nothing. Kept, it would pass for a clear in
        // Draw and keep its neighbours from joining.
        if (draw.count == 0 && !draw.clearColor && !draw.clearDepth) {
            continue;
        }
        // Vertices 0 to 5 followed by 6 to 8 in the same state become one run with first 0 and
        // count 9. A clear has a count of 0, so it is never joined and draws on either side of it
        // stay apart, which keeps the order of the frame.
        if (!runs_.empty() && draw.count > 0 && runs_.back().count > 0 &&
            SameState(runs_.back(), draw) &&
            runs_.back().first + runs_.back().count == draw.first) {
            runs_.back().count += draw.count;
            continue;
        }
        runs_.push_back(draw);
    }
    // Counts the drawn runs whose state differs from the drawn run before; the first counts as
    // one. Clears are passed over, so two runs alike with a clear between them add no change.
    const engine::CapturedDraw* last = nullptr;
    for (const engine::CapturedDraw& run : runs_) {
        if (run.count > 0) {
            stateChanges_ += last == nullptr || !SameState(*last, run) ? 1 : 0;
            last = &run;
        }
    }
}

// Frees what the constructor made and needs the same context current. The captured textures and
// samplers are not owned here and stay.
FloorReplay::~FloorReplay() {
    for (const unsigned program : programs_) {
        glDeleteProgram(program);
    }
    const GLuint vbo = vbo_;
    const GLuint vao = vao_;
    glDeleteBuffers(1, &vbo);
    glDeleteVertexArrays(1, &vao);
}

// Sets the fixed state afresh on each call and assumes nothing about what GL had before. It
// neither presents nor waits for the GPU; RunFloor does both.
void FloorReplay::Draw(int width, int height) const {
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    glViewport(0, 0, width, height);
    glBindVertexArray(vao_);
    glActiveTexture(GL_TEXTURE0);
    glFrontFace(GL_CW);
    glCullFace(GL_BACK);
    glDepthFunc(GL_LEQUAL);
    glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
    // What GL has set, so that only changes are issued.
    int program = -1;
    // -1 matches no wanted value, so the first run that needs a state issues it.
    int texture = -1;
    int sampler = -1;
    int blend = -1;
    int depthTest = -1;
    int depthWrite = -1;
    int cull = -1;
    int scissor = -1;
    // Calls apply only when the wanted value differs from the remembered one. State changed
    // without going through here would leave the memory stale and later changes could be skipped.
    const auto set = [](int& had, int want, auto&& apply) {
        if (had != want) {
            had = want;
            apply(want);
        }
    };
    const auto enable = [](GLenum cap) {
        return [cap](int on) { on != 0 ? glEnable(cap) : glDisable(cap); };
    };
    for (const engine::CapturedDraw& run : runs_) {
        // A run without vertices is a clear. glClear obeys the scissor box and the depth mask, so
        // scissoring goes off first and, for a depth clear, depth writes go on. Both pass through
        // the remembered state, so the next draw puts back what it needs.
        if (run.count == 0) {
            set(scissor, 0, enable(GL_SCISSOR_TEST));
            GLbitfield bits = 0;
            if (run.clearColor) {
                glClearColor(run.clearValue.r, run.clearValue.g, run.clearValue.b,
                             run.clearValue.a);
                bits |= GL_COLOR_BUFFER_BIT;
            }
            if (run.clearDepth) {
                set(depthWrite, 1, [](int on) { glDepthMask(on != 0 ? GL_TRUE : GL_FALSE); });
                bits |= GL_DEPTH_BUFFER_BIT;
            }
            glClear(bits);
            continue;
        }
        set(program, static_cast<int>(run.shading),
            [this](int shading) { glUseProgram(programs_[static_cast<std::size_t>(shading)]); });
        // Other programs sample no texture, so the last binding is left in place: texture 5, a
        // plain run, then texture 5 again binds it once.
        if (run.shading == engine::CapturedShading::Texture) {
            set(texture, static_cast<int>(run.texture),
                [](int id) { glBindTexture(GL_TEXTURE_2D, static_cast<GLuint>(id)); });
            set(sampler, static_cast<int>(run.sampler),
                [](int id) { glBindSampler(0, static_cast<GLuint>(id)); });
        }
        set(blend, static_cast<int>(run.blend), [](int kind) {
            // Every kind but None and Additive gets ordinary alpha blending. Each branch sets its
            // own function, because the one before may have left the other.
            const auto mode = static_cast<engine::CapturedBlend>(kind);
            if (mode == engine::CapturedBlend::None) {
                glDisable(GL_BLEND);
                return;
            }
            glEnable(GL_BLEND);
            if (mode == engine::CapturedBlend::Additive) {
                glBlendFunc(GL_SRC_ALPHA, GL_ONE);
            } else {
                glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE,
                                    GL_ONE_MINUS_SRC_ALPHA);
            }
        });
        set(depthTest, run.depthTest ? 1 : 0, enable(GL_DEPTH_TEST));
        set(depthWrite, run.depthWrite ? 1 : 0,
            [](int on) { glDepthMask(on != 0 ? GL_TRUE : GL_FALSE); });
        set(cull, run.cull ? 1 : 0, enable(GL_CULL_FACE));
        set(scissor, run.scissor ? 1 : 0, enable(GL_SCISSOR_TEST));
        // Set for each scissored run without a comparison, since neighbouring runs may differ in
        // the box alone.
        if (run.scissor) {
            glScissor(run.scissorBox[0], run.scissorBox[1], run.scissorBox[2], run.scissorBox[3]);
        }
        glDrawArrays(GL_TRIANGLES, static_cast<GLint>(run.first), static_cast<GLsizei>(run.count));
    }
    // A sampler left on unit 0 would override the settings of textures bound there later, and a
    // leftover scissor or depth mask would limit later clears. Blending, culling, the depth test
    // and the program stay as the last run set them.
    glBindSampler(0, 0);
    glDisable(GL_SCISSOR_TEST);
    glDepthMask(GL_TRUE);
    glBindVertexArray(0);
}

// A pixel of (10, 20, 30, 255) against (10, 23, 28, 255) gives a largest difference of 3 and
// counts as one pixel, though two channels differ.
PictureDifference ComparePictures(const std::vector<unsigned char>& a,
                                  const std::vector<unsigned char>& b) {
    PictureDifference difference;
    // Pictures of different sizes can't be matched up, so they report the greatest difference over
    // every pixel of the larger one.
    if (a.size() != b.size()) {
        difference.largest = 255;
        difference.pixels = std::max(a.size(), b.size()) / 4;
        return difference;
    }
    // Testing i + 3 rather than subtracting from the size keeps an empty picture from wrapping
    // around.
    for (std::size_t i = 0; i + 3 < a.size(); i += 4) {
        int largest = 0;
        for (std::size_t c = 0; c < 4; ++c) {
            largest = std::max(largest, std::abs(static_cast<int>(a[i + c]) - b[i + c]));
        }
        difference.largest = std::max(difference.largest, largest);
        difference.pixels += largest > 0 ? 1 : 0;
    }
    return difference;
}

void RunFloor(benchmark::State& state, const char* name, engine::Platform& platform,
              engine::Renderer& renderer, engine::World& world, int width, int height) {
    engine::FrameCapture capture;
    // Asked for before RenderFrame, which is the call that fills the capture.
    renderer.CaptureNextFrame(capture);
    renderer.RenderFrame(world);
    std::vector<unsigned char> ours;
    int w = 0;
    int h = 0;
    // Read before Present, as a swap leaves the back buffer's contents undefined. The replay's
    // picture below is read at the same point.
    renderer.ReadPixels(ours, w, h);
    platform.Present();
    // Draw writes to the default framebuffer only, so it can't reproduce a frame that passed
    // through another target.
    if (capture.offscreen) {
        state.SkipWithError("the frame went through an off-screen target");
        return;
    }
    // Built and drawn once outside the timed loop, so shader builds, the upload and the comparison
    // stay out of the result.
    const FloorReplay replay(platform.Flavor(), capture);
    replay.Draw(width, height);
    std::vector<unsigned char> floor;
    renderer.ReadPixels(floor, w, h);
    platform.Present();
    const PictureDifference difference = ComparePictures(ours, floor);
    // ZW_FLOOR_PICTURES=DIR keeps both pictures and where they differ, to look at.
    if (const char* dir = std::getenv("ZW_FLOOR_PICTURES")) {
        const std::string prefix = std::string(dir) + "/" + name;
        std::vector<unsigned char> where(ours.size(), 0);
        // Pictures of unequal size skip the loop and leave this one all zero.
        for (std::size_t i = 0; i + 3 < ours.size() && ours.size() == floor.size(); i += 4) {
            // One differing channel, alpha included, paints the pixel pure red; matching pixels
            // are dimmed to a quarter, 200 becoming 50, so that the red stands out.
            const bool differs = !std::equal(&ours[i], &ours[i] + 4, &floor[i]);
            where[i] = differs ? 255 : ours[i] / 4;
            where[i + 1] = differs ? 0 : ours[i + 1] / 4;
            where[i + 2] = differs ? 0 : ours[i + 2] / 4;
            where[i + 3] = 255;
        }
        engine::PngWriter::Write(prefix + "-ours.png", w, h, ours, true);
        engine::PngWriter::Write(prefix + "-floor.png", w, h, floor, true);
        engine::PngWriter::Write(prefix + "-differences.png", w, h, where, true);
    }
    for (auto _ : state) {
        replay.Draw(width, height);
        platform.Present();
        renderer.Finish();
    }
    // Differences are reported but do not fail the run. The draws counter includes clears, as they
    // are runs too.
    state.counters["largest_difference"] = difference.largest;
    state.counters["differing_pixels"] = static_cast<double>(difference.pixels);
    state.counters["draws"] = static_cast<double>(replay.DrawCount());
    state.counters["vertices"] = static_cast<double>(capture.vertices.size());
}
