/*
 * Turns TrueType files into fonts ready for drawing. Load reads the file and hands the bytes to
 * Bake, which checks them, rasterises the characters into a square atlas and converts the metrics
 * to a font size of 1. If reading or baking fails, MakeFallback fills the same fields with fixed
 * values, so callers use both kinds of font alike. The two shared faces go through the same path
 * on first use.
 */
#include "engine/ui/Font.h"

#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "engine/base/ContentPath.h"
#include "engine/base/ReadFile.h"

// The one place the TrueType reader is compiled; its own code is not held to our warnings.
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wall"
#pragma GCC diagnostic ignored "-Wextra"
#pragma GCC diagnostic ignored "-Wpedantic"
#pragma GCC diagnostic ignored "-Wunused-function"
#pragma GCC diagnostic ignored "-Wsign-compare"
#pragma GCC diagnostic ignored "-Wmissing-field-initializers"
#define STB_TRUETYPE_IMPLEMENTATION
#include <stb_truetype.h>
#pragma GCC diagnostic pop

#include "engine/base/Log.h"

namespace engine {

namespace {

namespace fs = std::filesystem;

// TrueType numbers are big-endian: the bytes 00 01 00 00 give 0x00010000. Each byte is widened
// before its shift, so a high first byte is not shifted into the sign bit of an int.
std::uint32_t ReadU32(const unsigned char* p) {
    return (std::uint32_t{p[0]} << 24) | (std::uint32_t{p[1]} << 16) | (std::uint32_t{p[2]} << 8) |
           std::uint32_t{p[3]};
}

// The TrueType reader trusts the file's table offsets; a truncated or damaged file
// would make it read past the buffer, so the table directory is checked first.
bool TablesInside(const std::string& bytes) {
    const auto* data = reinterpret_cast<const unsigned char*>(bytes.data());
    const std::size_t size = bytes.size();
    if (size < 12) {
        return false;
    }
    const std::uint32_t tag = ReadU32(data);
    if (tag != 0x00010000u && tag != 0x74727565u /* 'true' */ && tag != 0x4F54544Fu /* 'OTTO' */) {
        return false;
    }
    const std::size_t tables = (std::size_t{data[4]} << 8) | data[5];
    // The header takes 12 bytes and each record 16, so 10 tables need at least 172 bytes. The loop
    // below reads records without further checks and relies on this one.
    if (tables == 0 || 12 + tables * 16 > size) {
        return false;
    }
    for (std::size_t i = 0; i < tables; ++i) {
        const unsigned char* record = data + 12 + i * 16;
        // Kept in 64 bits so that the sum below cannot wrap: offset 0xFFFFFFFF with length 2 would
        // come out as 1 in 32 bits and pass.
        const std::uint64_t offset = ReadU32(record + 8);
        const std::uint64_t length = ReadU32(record + 12);
        if (offset + length > size) {
            return false;
        }
    }
    return true;
}

std::unique_ptr<Font> LoadGameFont(const char* file) {
    return Font::Load((fs::path(Font::ContentDir()) / "fonts" / file).string());
}

}  // namespace

std::string Font::ContentDir() {
    return engine::ContentDir();
}

const Font& Font::Regular() {
    // Being a local static, the face is loaded by the first call and reused by later ones, so a
    // missing file is logged once and not on every use.
    static const std::unique_ptr<Font> font = LoadGameFont("DejaVuSans.ttf");
    return *font;
}

const Font& Font::Bold() {
    static const std::unique_ptr<Font> font = LoadGameFont("DejaVuSans-Bold.ttf");
    return *font;
}

std::unique_ptr<Font> Font::Load(const std::string& path) {
    // The constructor is private, which rules out std::make_unique here.
    std::unique_ptr<Font> font(new Font());
    font->path_ = path;
    const std::optional<std::string> bytes = ReadFile(path);
    if (!bytes) {
        Log::Error("Font: cannot open '" + path + "'; using fixed-width fallback metrics");
        font->MakeFallback();
        return font;
    }
    if (!font->Bake(*bytes)) {
        Log::Error("Font: '" + path + "' is not a usable TrueType font; using fallback metrics");
        font->MakeFallback();
    }
    return font;
}

const GlyphMetrics& Font::Glyph(char c) const {
    // The cast matters where char is signed: byte 0xE9 would be negative, but here gives 233 - 32
    // = 201, past the last index 94, and so shows as '?'. A multi-byte UTF-8 character gives one
    // '?' per byte.
    const int index = static_cast<unsigned char>(c) - kFirstChar;
    if (index < 0 || index >= kCharCount) {
        return glyphs_['?' - kFirstChar];
    }
    return glyphs_[static_cast<std::size_t>(index)];
}

void Font::MakeFallback() {
    loaded_ = false;
    ascent_ = 0.8f;
    descent_ = -0.2f;
    lineHeight_ = 1.2f;
    for (int i = 0; i < kCharCount; ++i) {
        GlyphMetrics& g = glyphs_[static_cast<std::size_t>(i)];
        g.advance = 0.6f;
        g.min = {0.05f, 0.0f};
        g.max = {0.55f, 0.7f};
        g.uv0 = {0.0f, 0.0f};
        g.uv1 = {1.0f, 1.0f};
        g.visible = i != ' ' - kFirstChar;
    }
    atlas_.width = 1;
    atlas_.height = 1;
    atlas_.rgba = {255, 255, 255, 255};
    atlas_.revision++;
}

bool Font::Bake(const std::string& bytes) {
    const auto* data = reinterpret_cast<const unsigned char*>(bytes.data());
    stbtt_fontinfo info;
    // The order counts: stbtt_InitFont follows the table offsets, so it may run only after they
    // have been checked. Every failure exit of this method comes before the first write to a
    // member.
    if (!TablesInside(bytes) || stbtt_InitFont(&info, data, 0) == 0) {
        return false;
    }
    std::array<stbtt_bakedchar, kCharCount> baked{};
    std::vector<unsigned char> bitmap;
    int size = 512;
    // Tries 512, 1024, 2048 and 4096 pixels a side until all characters fit, then gives up. The
    // bitmap is cleared for each try, so nothing stays from a smaller one.
    for (;; size *= 2) {
        if (size > 4096) {
            return false;
        }
        bitmap.assign(static_cast<std::size_t>(size) * static_cast<std::size_t>(size), 0);
        if (stbtt_BakeFontBitmap(data, 0, static_cast<float>(kBakePixelHeight), bitmap.data(), size,
                                 size, kFirstChar, kCharCount, baked.data()) > 0) {
            break;
        }
    }

    int ascent = 0;
    int descent = 0;
    int lineGap = 0;
    stbtt_GetFontVMetrics(&info, &ascent, &descent, &lineGap);
    // The scale makes ascent minus descent span the bake height; dividing by that height again
    // brings it to 1. With ascent 1900 and descent -500, unit is 1/2400, giving about 0.79 and
    // -0.21.
    const float unit = stbtt_ScaleForPixelHeight(&info, static_cast<float>(kBakePixelHeight)) /
                       static_cast<float>(kBakePixelHeight);
    ascent_ = static_cast<float>(ascent) * unit;
    descent_ = static_cast<float>(descent) * unit;
    lineHeight_ = static_cast<float>(ascent - descent + lineGap) * unit;

    const float px = 1.0f / static_cast<float>(kBakePixelHeight);
    const float dim = static_cast<float>(size);
    for (int i = 0; i < kCharCount; ++i) {
        const stbtt_bakedchar& b = baked[static_cast<std::size_t>(i)];
        GlyphMetrics& g = glyphs_[static_cast<std::size_t>(i)];
        const float w = static_cast<float>(b.x1 - b.x0);
        const float h = static_cast<float>(b.y1 - b.y0);
        g.advance = b.xadvance * px;
        // The baked offsets count y downward from the baseline, the metrics upward, hence the sign
        // changes. With yoff -26 and h 36, the quad runs from -10/48 below the baseline to 26/48
        // above it.
        g.min = {b.xoff * px, -(b.yoff + h) * px};
        g.max = {(b.xoff + w) * px, -b.yoff * px};
        // The atlas is stored bottom-up, so bitmap row r becomes texture row size-1-r.
        g.uv0 = {static_cast<float>(b.x0) / dim, (dim - static_cast<float>(b.y1)) / dim};
        g.uv1 = {static_cast<float>(b.x1) / dim, (dim - static_cast<float>(b.y0)) / dim};
        g.visible = w > 0.0f && h > 0.0f;
    }

    atlas_.width = size;
    atlas_.height = size;
    // Everything starts as opaque white and the loop replaces only the fourth byte of each pixel,
    // the alpha. Row 0 of a 512 atlas takes its coverage from bitmap row 511.
    atlas_.rgba.assign(static_cast<std::size_t>(size) * static_cast<std::size_t>(size) * 4, 255);
    for (int y = 0; y < size; ++y) {
        const std::size_t src =
            static_cast<std::size_t>(size - 1 - y) * static_cast<std::size_t>(size);
        const std::size_t dst = static_cast<std::size_t>(y) * static_cast<std::size_t>(size);
        for (int x = 0; x < size; ++x) {
            atlas_.rgba[(dst + static_cast<std::size_t>(x)) * 4 + 3] =
                bitmap[src + static_cast<std::size_t>(x)];
        }
    }
    atlas_.revision++;
    loaded_ = true;
    return true;
}

}  // namespace engine
