/*
 * Asks fontconfig for a list of families in order of preference and returns the first result that
 * passes Match's checks on language and family. An empty path means that none did.
 */
#include "window/FontFinder.h"

#include <fontconfig/fontconfig.h>

namespace dh {

namespace {

// The match for `pattern` when it really is a font of that family and covers Chinese (a
// fontconfig match always returns something, often a Latin fallback).
FontFile Match(FcConfig* config, const char* family) {
  FontFile out;
  FcPattern* pat = FcPatternCreate();
  FcLangSet* lang = FcLangSetCreate();
  FcLangSetAdd(lang, reinterpret_cast<const FcChar8*>("zh-cn"));
  FcPatternAddLangSet(pat, FC_LANG, lang);
  if (family) FcPatternAddString(pat, FC_FAMILY, reinterpret_cast<const FcChar8*>(family));
  // Both substitutions must come before FcFontMatch, which expects a pattern completed by the
  // configuration's rules and the defaults.
  FcConfigSubstitute(config, pat, FcMatchPattern);
  FcDefaultSubstitute(pat);
  FcResult result = FcResultNoMatch;
  FcPattern* found = FcFontMatch(config, pat, &result);
  if (found) {
    FcChar8* file = nullptr;
    FcChar8* gotFamily = nullptr;
    FcLangSet* gotLang = nullptr;
    int index = 0;
    // Only a different language is refused; a font listed for Chinese of another territory still
    // counts.
    const bool covers =
        FcPatternGetLangSet(found, FC_LANG, 0, &gotLang) == FcResultMatch &&
        FcLangSetHasLang(gotLang, reinterpret_cast<const FcChar8*>("zh-cn")) != FcLangDifferentLang;
    const bool familyOk =
        !family || (FcPatternGetString(found, FC_FAMILY, 0, &gotFamily) == FcResultMatch &&
                    FcStrCmpIgnoreCase(gotFamily, reinterpret_cast<const FcChar8*>(family)) == 0);
    if (covers && familyOk && FcPatternGetString(found, FC_FILE, 0, &file) == FcResultMatch) {
      FcPatternGetInteger(found, FC_INDEX, 0, &index);
      // The string belongs to `found`, so it is copied before the pattern is destroyed.
      out.path = reinterpret_cast<const char*>(file);
      out.faceIndex = index;
    }
    FcPatternDestroy(found);
  }
  FcLangSetDestroy(lang);
  FcPatternDestroy(pat);
  return out;
}

}  // namespace

FontFile FindChineseFont() {
  FontFile out;
  if (!FcInit()) return out;
  FcConfig* config = FcConfigGetCurrent();
  // The null entry comes last because it drops the family check and accepts whatever font covers
  // the language.
  for (const char* family : {"WenQuanYi Micro Hei", "Noto Sans CJK SC", "Noto Sans SC",
                             static_cast<const char*>(nullptr)}) {
    out = Match(config, family);
    if (!out.path.empty()) break;
  }
  return out;
}

}  // namespace dh
