#include "platform/files/MacName.h"

#include <unicode/normalizer2.h>
#include <unicode/uchar.h>
#include <unicode/uniset.h>
#include <unicode/unistr.h>

#include <algorithm>

namespace files {

namespace {

bool IsAscii(std::string_view text) {
    return std::all_of(text.begin(), text.end(),
                       [](char c) { return static_cast<unsigned char>(c) < 0x80; });
}

// Folding and decomposing ASCII is lower-casing: the common case, kept off ICU.
std::u16string AsciiKey(std::string_view name) {
    std::u16string key(name.size(), u'\0');
    std::transform(name.begin(), name.end(), key.begin(), [](char c) {
        return static_cast<char16_t>(c >= 'A' && c <= 'Z' ? c - 'A' + 'a' : c);
    });
    return key;
}

// HFS+ decomposes canonically only, and leaves the general punctuation to CJK
// radicals block and both CJK compatibility ideograph blocks as written: U+FA19
// and U+795E are two names on a Mac, though Unicode's NFD makes them one.
const icu::Normalizer2* MacDecomposition(UErrorCode& status) {
    static const icu::UnicodeSet decomposed = [] {
        UErrorCode setStatus = U_ZERO_ERROR;
        icu::UnicodeSet set(
            icu::UnicodeString(u"[^\\u2000-\\u2FFF\\uF900-\\uFAFF\\U0002F800-\\U0002FAFF]"),
            setStatus);
        set.freeze();
        return set;
    }();
    const icu::Normalizer2* nfd = icu::Normalizer2::getNFDInstance(status);
    if (U_FAILURE(status))
        return nullptr;
    static const icu::FilteredNormalizer2 filtered(*nfd, decomposed);
    return &filtered;
}

// Case folding one UTF-16 unit to one unit, as HFS+ does: never one to
// several ("ß" stays "ß"), and a surrogate, one half of a character outside
// the basic plane, folds to itself.
void FoldUnitByUnit(icu::UnicodeString& text) {
    for (int32_t i = 0; i < text.length(); ++i) {
        const UChar32 folded = u_foldCase(text.charAt(i), U_FOLD_CASE_DEFAULT);
        if (folded <= 0xFFFF)
            text.setCharAt(i, static_cast<char16_t>(folded));
    }
}

} // namespace

std::u16string MacNameKey(std::string_view name) {
    if (IsAscii(name))
        return AsciiKey(name);
    UErrorCode status = U_ZERO_ERROR;
    icu::UnicodeString text = icu::UnicodeString::fromUTF8(
        icu::StringPiece(name.data(), static_cast<int32_t>(name.size())));
    if (const icu::Normalizer2* decomposition = MacDecomposition(status)) {
        icu::UnicodeString decomposed = decomposition->normalize(text, status);
        if (U_SUCCESS(status))
            text = decomposed;
    }
    FoldUnitByUnit(text);
    return std::u16string(text.getBuffer(), static_cast<std::size_t>(text.length()));
}

bool SameMacName(std::string_view a, std::string_view b) {
    return a == b || MacNameKey(a) == MacNameKey(b);
}

} // namespace files
