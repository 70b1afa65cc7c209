/*
 * Turns marked-up text into positioned glyph quads. Parsing strips the tags and gives each
 * remaining character its own style, then advances are measured, lines are broken, and each line
 * is placed from the top down with y growing upwards. Counting and stripping reuse the same
 * parser, so their characters agree with the laid-out ones. The character, advance and style data
 * are tied by index, so characters may not be dropped or inserted after parsing.
 */
#include "engine/ui/TextLayout.h"

#include <algorithm>
#include <cstdlib>
#include <optional>
#include <string>
#include <string_view>

#include "engine/ui/Font.h"

namespace engine {

namespace {

// Counts the characters between the angle brackets; longer spans stay literal text.
constexpr std::size_t kMaxTagLength = 64;

struct NamedColor {
    const char* name;
    Color color;
};

constexpr NamedColor kNamedColors[] = {
    {"red", Color::Red()},
    {"green", Color::Green()},
    {"blue", Color::Blue()},
    {"white", Color::White()},
    {"black", Color::Black()},
    {"yellow", Color::Yellow()},
    {"grey", Color::Grey()},
    {"gray", Color::Grey()},
    {"orange", {1.0f, 0.647f, 0.0f, 1.0f}},
    {"cyan", {0.0f, 1.0f, 1.0f, 1.0f}},
    {"magenta", {1.0f, 0.0f, 1.0f, 1.0f}},
};

// Strips one matching pair of quotes. A lone quote or a mixed pair is left in place, so the value
// then fails to parse.
std::string_view Unquote(std::string_view v) {
    if (v.size() >= 2 && (v.front() == '"' || v.front() == '\'') && v.back() == v.front()) {
        return v.substr(1, v.size() - 2);
    }
    return v;
}

std::optional<Color> ParseColorValue(std::string_view v) {
    v = Unquote(v);
    if (!v.empty() && v.front() == '#') {
        if (v.size() == 4 || v.size() == 5) {
            // Short forms: #RGB and #RGBA stand for #RRGGBB and #RRGGBBAA.
            std::string wide = "#";
            // Each digit is doubled, so #f80 becomes #ff8800.
            for (const char c : v.substr(1)) {
                wide += c;
                wide += c;
            }
            return Color::ParseHex(wide);
        }
        return Color::ParseHex(v);
    }
    for (const NamedColor& named : kNamedColors) {
        if (v == named.name) {
            return named.color;
        }
    }
    return std::nullopt;
}

std::optional<float> ParseSizeValue(std::string_view v) {
    // strtof needs a terminated string, which a view into the middle of the text is not.
    const std::string text(Unquote(v));
    if (text.empty()) {
        return std::nullopt;
    }
    char* end = nullptr;
    const float value = std::strtof(text.c_str(), &end);
    // The whole value must be used up, so "12px" is refused. Writing the test as !(value > 0) also
    // refuses NaN, and the upper bound refuses infinity.
    if (end != text.c_str() + text.size() || !(value > 0.0f) || value > 10000.0f) {
        return std::nullopt;
    }
    return value;
}

// Open tags by kind. Each kind has its own stack, so tags of different kinds may close in any
// order; the innermost colour and size win.
struct StyleStacks {
    std::vector<bool> bold;
    std::vector<Color> colors;
    std::vector<float> sizes;
};

// Applies a tag's effect; false when the text is not a tag we know (it stays literal).
bool ApplyTag(std::string_view tag, StyleStacks& stacks) {
    if (tag == "b") {
        stacks.bold.push_back(true);
        return true;
    }
    if (tag == "/b") {
        // A closing tag with nothing open is still swallowed, not shown as text.
        if (!stacks.bold.empty()) {
            stacks.bold.pop_back();
        }
        return true;
    }
    if (tag == "i" || tag == "/i") {
        return true;
    }
    if (tag == "/color") {
        if (!stacks.colors.empty()) {
            stacks.colors.pop_back();
        }
        return true;
    }
    if (tag == "/size") {
        if (!stacks.sizes.empty()) {
            stacks.sizes.pop_back();
        }
        return true;
    }
    if (tag.substr(0, 6) == "color=") {
        if (const auto color = ParseColorValue(tag.substr(6))) {
            stacks.colors.push_back(*color);
            return true;
        }
        return false;
    }
    if (tag.substr(0, 5) == "size=") {
        if (const auto size = ParseSizeValue(tag.substr(5))) {
            stacks.sizes.push_back(*size);
            return true;
        }
        return false;
    }
    return false;
}

// A half-open range of indices into the parsed characters.
struct Line {
    std::size_t begin = 0;
    std::size_t end = 0;  // one past the last character (a '\n' included)
};

float LineWidth(const std::vector<StyledChar>& chars, const std::vector<float>& advances,
                const Line& line) {
    // Trailing blanks and the line break are left out, so centred and right-aligned lines sit by
    // their last visible character.
    std::size_t end = line.end;
    while (end > line.begin && (chars[end - 1].ch == ' ' || chars[end - 1].ch == '\n')) {
        --end;
    }
    float width = 0.0f;
    for (std::size_t i = line.begin; i < end; ++i) {
        width += advances[i];
    }
    return width;
}

// The tallest character sets the line's size. The base size serves the empty line after a final
// line break, which has no characters to ask.
float LineSize(const std::vector<StyledChar>& chars, const Line& line, float base) {
    float size = 0.0f;
    for (std::size_t i = line.begin; i < line.end; ++i) {
        size = std::max(size, chars[i].size);
    }
    return size > 0.0f ? size : base;
}

// Greedy line breaking. With advances of 1 and a width of 5, "aaa bbb" overflows at the second b:
// the cut falls after the blank, giving the ranges 0-4 and 4-7.
std::vector<Line> BreakLines(const std::vector<StyledChar>& chars,
                             const std::vector<float>& advances, float maxWidth, bool wrap) {
    std::vector<Line> lines;
    const std::size_t n = chars.size();
    std::size_t start = 0;
    std::size_t i = 0;
    float width = 0.0f;
    std::optional<std::size_t> lastBlank;
    while (i < n) {
        const char c = chars[i].ch;
        if (c == '\n') {
            lines.push_back({start, i + 1});
            start = ++i;
            width = 0.0f;
            lastBlank.reset();
            continue;
        }
        // Blanks never cause a break; they may hang past the edge. Requiring i > start puts at
        // least one character on a line, so the loop still advances when a single glyph is wider
        // than the rect.
        if (wrap && c != ' ' && i > start && width + advances[i] > maxWidth) {
            // Without a blank on this line the word itself is split before the current character.
            const std::size_t cut = lastBlank ? *lastBlank + 1 : i;
            lines.push_back({start, cut});
            start = cut;
            width = 0.0f;
            // Characters after the blank move to the new line, so their width is counted again.
            // The current character is then retested against it without advancing i.
            for (std::size_t k = start; k < i; ++k) {
                width += advances[k];
            }
            lastBlank.reset();
            continue;
        }
        if (c == ' ') {
            lastBlank = i;
        }
        width += advances[i];
        ++i;
    }
    // A final line break opens one more, empty line: "a\n" has two lines.
    if (start < n || (n > 0 && chars[n - 1].ch == '\n')) {
        lines.push_back({start, n});
    }
    return lines;
}

// Relies on the enum listing three columns per row: MiddleRight is 5, so column 2 and row 1.
int Column(TextAlignment a) {
    return static_cast<int>(a) % 3;
}

int Row(TextAlignment a) {
    return static_cast<int>(a) / 3;
}

}  // namespace

// Reads bytes once from left to right. A recognised tag changes the stacks and yields no
// character; otherwise its '<' goes through as an ordinary character and scanning resumes right
// after it.
std::vector<StyledChar> TextLayout::Parse(const std::string& text, float size, bool bold) {
    std::vector<StyledChar> out;
    out.reserve(text.size());
    StyleStacks stacks;
    std::size_t i = 0;
    while (i < text.size()) {
        const unsigned char c = static_cast<unsigned char>(text[i]);
        if (c == '<') {
            const std::size_t close = text.find('>', i + 1);
            if (close != std::string::npos && close - i - 1 <= kMaxTagLength) {
                const std::string_view tag(text.data() + i + 1, close - i - 1);
                // A second '<' means the first one was plain text. In "a < b <b>x</b>" the first
                // bracket stays literal and the bold tag still works.
                if (tag.find('<') == std::string_view::npos && ApplyTag(tag, stacks)) {
                    i = close + 1;
                    continue;
                }
            }
        }
        char ch = 0;
        if (c == '\n' || (c >= 32 && c <= 126)) {
            ch = static_cast<char>(c);
        } else if (c == '\t') {
            ch = ' ';
        } else if (c >= 0xC0) {
            // One UTF-8 sequence becomes one unknown character.
            ch = '?';
            while (i + 1 < text.size() &&
                   (static_cast<unsigned char>(text[i + 1]) & 0xC0) == 0x80) {
                ++i;
            }
        }
        ++i;
        if (ch == 0) {
            continue;  // other control bytes and stray continuation bytes
        }
        StyledChar styled;
        styled.ch = ch;
        styled.bold = bold || !stacks.bold.empty();
        styled.hasColor = !stacks.colors.empty();
        if (styled.hasColor) {
            styled.color = stacks.colors.back();
        }
        // A size tag replaces the base size; it does not scale it.
        styled.size = stacks.sizes.empty() ? size : stacks.sizes.back();
        out.push_back(styled);
    }
    return out;
}

// Sizes and advances are in the caller's units, and nothing is clipped: a block larger than the
// rect runs over its edges. Each style points at its font, so a font given in the settings must
// outlive the use of the result.
TextLayoutResult TextLayout::Layout(const std::string& text, const ScreenRect& rect,
                                    const TextLayoutSettings& settings) {
    const Font& regular = settings.regular ? *settings.regular : Font::Regular();
    const Font& boldFont = settings.boldFont ? *settings.boldFont : Font::Bold();
    const float size = std::max(settings.size, 0.0f);

    TextLayoutResult result;
    const std::vector<StyledChar> chars = Parse(text, size, settings.bold);
    result.characterCount = static_cast<int>(chars.size());
    if (chars.empty()) {
        return result;
    }
    std::vector<float> advances(chars.size());
    for (std::size_t i = 0; i < chars.size(); ++i) {
        const Font& font = chars[i].bold ? boldFont : regular;
        // Font metrics are per unit of size, so each is multiplied by the character's own size. A
        // line break takes no width.
        advances[i] = chars[i].ch == '\n' ? 0.0f : font.Glyph(chars[i].ch).advance * chars[i].size;
    }
    const std::vector<Line> lines = BreakLines(chars, advances, rect.Width(), settings.wrap);
    result.lineCount = static_cast<int>(lines.size());

    float total = 0.0f;
    float widest = 0.0f;
    std::vector<float> lineSizes;
    for (const Line& line : lines) {
        lineSizes.push_back(LineSize(chars, line, size));
        // Line height comes from the regular face even for bold text, so turning words bold does
        // not shift the lines.
        total += lineSizes.back() * regular.LineHeight() * settings.lineSpacing;
        widest = std::max(widest, LineWidth(chars, advances, line));
    }
    result.size = {widest, total};

    float top = rect.max.y;
    if (Row(settings.alignment) == 1) {
        // Half the block goes above the middle: a rect from 0 to 100 with a 40 high block starts
        // at 70 and ends at 30.
        top = (rect.min.y + rect.max.y) * 0.5f + total * 0.5f;
    } else if (Row(settings.alignment) == 2) {
        top = rect.min.y + total;
    }

    const int visible = settings.visibleCharacters;
    for (std::size_t l = 0; l < lines.size(); ++l) {
        const Line& line = lines[l];
        const float lineSize = lineSizes[l];
        const float width = LineWidth(chars, advances, line);
        float x = rect.min.x;
        if (Column(settings.alignment) == 1) {
            x = (rect.min.x + rect.max.x) * 0.5f - width * 0.5f;
        } else if (Column(settings.alignment) == 2) {
            x = rect.max.x - width;
        }
        // Characters of all sizes on the line share this baseline, set by the largest one.
        const float baseline = top - regular.Ascent() * lineSize;
        for (std::size_t i = line.begin; i < line.end; ++i) {
            const StyledChar& sc = chars[i];
            if (sc.ch == '\n') {
                continue;
            }
            const Font& font = sc.bold ? boldFont : regular;
            const GlyphMetrics& g = font.Glyph(sc.ch);
            // The index counts blanks and line breaks too. Hidden characters still advance x
            // below, so text revealed step by step does not move.
            if (g.visible && (visible < 0 || static_cast<int>(i) < visible)) {
                GlyphQuad quad;
                quad.p0 = {x + g.min.x * sc.size, baseline + g.min.y * sc.size};
                quad.p1 = {x + g.max.x * sc.size, baseline + g.max.y * sc.size};
                quad.uv0 = g.uv0;
                quad.uv1 = g.uv1;
                result.quads.push_back(quad);
                // Must stay paired with the quad pushed just above, since drawing reads both lists
                // by one index.
                result.styles.push_back({&font, sc.hasColor, sc.color, static_cast<int>(i)});
            }
            x += advances[i];
        }
        top -= lineSize * regular.LineHeight() * settings.lineSpacing;
    }
    return result;
}

std::vector<GlyphQuad> TextLayout::LayoutQuads(const std::string& text, float size,
                                               const ScreenRect& rect, TextAlignment alignment,
                                               int visibleCharacters) {
    TextLayoutSettings settings;
    settings.size = size;
    settings.alignment = alignment;
    settings.visibleCharacters = visibleCharacters;
    return Layout(text, rect, settings).quads;
}

int TextLayout::CharacterCount(const std::string& text) {
    // The size and weight passed here do not affect which characters come out.
    return static_cast<int>(Parse(text, 1.0f, false).size());
}

// Returns the parsed characters, so tabs come back as blanks and a non-ASCII character as '?'.
std::string TextLayout::StripMarkup(const std::string& text) {
    std::string out;
    for (const StyledChar& c : Parse(text, 1.0f, false)) {
        out += c.ch;
    }
    return out;
}

}  // namespace engine
