/*
 * Turns UTF-8 text into positioned glyph quads for a box. Layout() decodes the text to code
 * points, measures each one at the chosen raster size, splits the sequence into lines and finally
 * places the glyphs by the box's alignment. Coordinates start at the box's top-left with y down,
 * and quads are appended to the caller's array. The working arrays are members reused by every
 * call, so one TextLayout must not run two layouts at once.
 */
#include "window/TextLayout.h"

#include <algorithm>

namespace dh {

namespace {

bool IsSpace(uint32_t c) { return c == ' ' || c == '\t' || c == 0x3000; }

// Scripts written largely without spaces, where a line may break between neighbouring characters.
bool IsWide(uint32_t c) {
  return (c >= 0x2E80 && c <= 0x9FFF) || (c >= 0xAC00 && c <= 0xD7AF) ||
         (c >= 0xF900 && c <= 0xFAFF) || (c >= 0xFE30 && c <= 0xFE4F) ||
         (c >= 0xFF00 && c <= 0xFFEF) || (c >= 0x20000 && c <= 0x3FFFF);
}

// Punctuation that must not start a line (it sticks to the character before it).
bool NoBreakBefore(uint32_t c) {
  switch (c) {
    case '.':
    case ',':
    case '!':
    case '?':
    case ':':
    case ';':
    case ')':
    case ']':
    case '}':
    case '%':
    case 0x3001:
    case 0x3002:
    case 0xFF0C:
    case 0xFF0E:
    case 0xFF01:
    case 0xFF1F:
    case 0xFF1A:
    case 0xFF1B:
    case 0xFF09:
    case 0x300D:
    case 0x300F:
    case 0x3011:
    case 0x3009:
    case 0x300B:
    case 0x201D:
    case 0x2019:
    case 0x2026:
    case 0x30FC:
      return true;
    default:
      return false;
  }
}

// Punctuation that must not end a line (it opens what follows).
bool NoBreakAfter(uint32_t c) {
  switch (c) {
    case '(':
    case '[':
    case '{':
    case 0xFF08:
    case 0x300C:
    case 0x300E:
    case 0x3010:
    case 0x3008:
    case 0x300A:
    case 0x201C:
    case 0x2018:
      return true;
    default:
      return false;
  }
}

}  // namespace

void TextLayout::Decode(std::string_view s, std::vector<uint32_t>& out) {
  out.clear();
  const auto* p = reinterpret_cast<const unsigned char*>(s.data());
  const auto* end = p + s.size();
  while (p < end) {
    uint32_t c = *p;
    // The lead byte tells how many continuation bytes follow. For E2 82 AC, extra is 2, the mask
    // 0x3F >> 2 leaves 2, and the two following bytes bring c to 0x82 and then 0x20AC.
    int extra = c < 0x80           ? 0
                : (c >> 5) == 0x6  ? 1
                : (c >> 4) == 0xE  ? 2
                : (c >> 3) == 0x1E ? 3
                                   : -1;
    // A stray continuation byte or a sequence cut off by the end of the text becomes U+FFFD, and
    // decoding resumes at the next byte.
    if (extra < 0 || end - p <= extra) {
      out.push_back(0xFFFD);
      ++p;
      continue;
    }
    if (extra > 0) c &= 0x3Fu >> extra;
    bool ok = true;
    for (int k = 1; k <= extra; ++k) {
      if ((p[k] & 0xC0) != 0x80) {
        ok = false;
        break;
      }
      c = (c << 6) | (p[k] & 0x3F);
    }
    static constexpr uint32_t kMin[] = {0, 0x80, 0x800, 0x10000};
    // Overlong forms, surrogates and values beyond Unicode are refused too. C0 AF would give 0x2F,
    // below the two-byte minimum 0x80, so it yields two U+FFFD, one per byte.
    if (!ok || c < kMin[extra] || c > 0x10FFFF || (c >= 0xD800 && c <= 0xDFFF)) {
      out.push_back(0xFFFD);
      ++p;
      continue;
    }
    out.push_back(c);
    p += extra + 1;
  }
}

bool TextLayout::BreakBetween(uint32_t prev, uint32_t cp) {
  // The punctuation rules come first, so they also hold between wide characters; two narrow
  // characters never break here, only at spaces.
  if (NoBreakBefore(cp) || NoBreakAfter(prev)) return false;
  return IsWide(prev) || IsWide(cp);
}

size_t TextLayout::Layout(GlyphAtlas& atlas, std::string_view text, float sizePx,
                          const TextBox& box, std::vector<GlyphQuad>& out) {
  lastWidth_ = lastHeight_ = 0;
  if (!atlas.ready() || text.empty() || !(sizePx > 0)) return 0;
  const int s = GlyphAtlas::SizeIndexFor(sizePx);
  // Text of 18 px uses the 20 px glyphs at scale 0.9.
  const float scale = sizePx / static_cast<float>(GlyphAtlas::kSizes[s]);
  Decode(text, cps_);
  const size_t n = cps_.size();
  advances_.resize(n);
  kerning_.resize(n);
  for (size_t i = 0; i < n; ++i) {
    const uint32_t c = cps_[i];
    // A newline is never looked up, as it would otherwise count as a glyph with a width.
    advances_[i] = c == '\n' ? 0 : atlas.Get(c, s).advance * scale;
    kerning_[i] =
        i > 0 && c != '\n' && cps_[i - 1] != '\n' ? atlas.Kerning(s, cps_[i - 1], c) * scale : 0;
  }

  // Lines: greedy, breaking at the last opportunity before the box's edge, else mid-word.
  // Spaces may hang past the edge; they are not drawn at a break.
  lines_.clear();
  const bool wrap = box.wrap && box.width > 0;
  const auto count = static_cast<uint32_t>(n);
  uint32_t first = 0;
  for (;;) {
    // lastBreak equal to first means that no break opportunity has been found on this line yet.
    uint32_t end = count, lastBreak = first;
    bool hard = false, wrapped = false;
    float x = 0;
    for (uint32_t i = first; i < count; ++i) {
      const uint32_t c = cps_[i];
      if (c == '\n') {
        end = i;
        hard = true;
        break;
      }
      const float step = advances_[i] + (i > first ? kerning_[i] : 0);
      if (i > first && !IsSpace(c) && (IsSpace(cps_[i - 1]) || BreakBetween(cps_[i - 1], c)))
        lastBreak = i;
      // Requiring i > first gives every line at least one code point, so the loop advances even in
      // a box narrower than a glyph. The 0.01 px absorbs rounding when text fits exactly.
      if (wrap && i > first && !IsSpace(c) && x + step > box.width + 0.01f) {
        end = lastBreak > first ? lastBreak : i;
        wrapped = true;
        break;
      }
      x += step;
    }
    uint32_t last = end;
    while (last > first && IsSpace(cps_[last - 1])) --last;
    float width = 0;
    // Trailing spaces are left out, so they do not shift centred or right-aligned lines. A line's
    // first glyph has no kerning, both here and in the placement below.
    for (uint32_t k = first; k < last; ++k) width += advances_[k] + (k > first ? kerning_[k] : 0);
    lines_.push_back({first, last, width});
    if (hard) {
      first = end + 1;  // a final "\n" leaves one empty line after it
    } else if (wrapped) {
      first = end;
      while (first < count && IsSpace(cps_[first])) ++first;
      if (first >= count) break;
    } else {
      break;
    }
  }

  // Placement.
  const float lineSkip = atlas.LineSkip(s) * scale;
  const float total = lineSkip * static_cast<float>(lines_.size());
  // The anchor counts row by row from the top-left: 5 gives column 2 and row 1, right-aligned at
  // middle height. In a box of size 0, centring puts half the text on each side of the point.
  const int col = static_cast<int>(box.alignment) % 3, row = static_cast<int>(box.alignment) / 3;
  float y = row == 0 ? 0 : row == 1 ? (box.height - total) * 0.5f : box.height - total;
  float widest = 0;
  const size_t before = out.size();
  for (const Line& line : lines_) {
    widest = std::max(widest, line.width);
    float x = col == 0 ? 0 : col == 1 ? (box.width - line.width) * 0.5f : box.width - line.width;
    for (uint32_t k = line.first; k < line.end; ++k) {
      const GlyphAtlas::Glyph& g = atlas.Get(cps_[k], s);
      if (k > line.first) x += kerning_[k];
      // Blanks produce no quad but still advance the pen.
      if (g.w > 0) {
        GlyphQuad q;
        q.x0 = x + static_cast<float>(g.x) * scale;
        q.y0 = y + static_cast<float>(g.y) * scale;
        q.x1 = q.x0 + static_cast<float>(g.w) * scale;
        q.y1 = q.y0 + static_cast<float>(g.h) * scale;
        q.u0 = g.u0, q.v0 = g.v0, q.u1 = g.u1, q.v1 = g.v1;
        out.push_back(q);
      }
      x += g.advance * scale;
    }
    y += lineSkip;
  }
  lastWidth_ = widest;
  lastHeight_ = total;
  return out.size() - before;
}

}  // namespace dh
