/*
 * Asks fontconfig for the font file nearest to a family and weight, and checks whether the answer
 * is really of that family. `FontFinder` forwards to `Impl`, which holds the configuration and
 * keeps fontconfig's types out of the header.
 */
#include "platform/sdl/font-finder.h"

#include "platform/sdl/handles.h"

#include <fontconfig/fontconfig.h>

namespace platform {

namespace {

using PatternPtr = Owned<FcPattern, FcPatternDestroy>;

const FcChar8* fcText(const std::string& text) {
    return reinterpret_cast<const FcChar8*>(text.c_str());
}

// A font can carry several family names, so they are compared in turn until the index runs out.
bool belongsTo(FcPattern& font, const std::string& family) {
    FcChar8* name = nullptr;
    for (int i = 0; FcPatternGetString(&font, FC_FAMILY, i, &name) == FcResultMatch; ++i) {
        if (FcStrCmpIgnoreCase(name, fcText(family)) == 0) {
            return true;
        }
    }
    return false;
}

} // namespace

// The process's shared configuration, which is slow to load.
class FontFinder::Impl {
public:
    Impl() {
        const OverlookedLeaks overlooked;
        config_.reset(FcConfigReference(nullptr));
    }

    FontFile find(const std::string& family, FontWeight weight) const {
        const PatternPtr wanted(FcPatternCreate());
        FcPatternAddString(wanted.get(), FC_FAMILY, fcText(family));
        FcPatternAddInteger(wanted.get(), FC_WEIGHT,
                            weight == FontWeight::bold ? FC_WEIGHT_BOLD : FC_WEIGHT_REGULAR);
        // Fontconfig expects both substitutions before a match: first the configured rules, then
        // defaults for what is still unset.
        FcConfigSubstitute(config_.get(), wanted.get(), FcMatchPattern);
        FcDefaultSubstitute(wanted.get());
        FcResult result = FcResultNoMatch;
        const PatternPtr font(FcFontMatch(config_.get(), wanted.get(), &result));
        FcChar8* file = nullptr;
        if (!font || FcPatternGetString(font.get(), FC_FILE, 0, &file) != FcResultMatch) {
            return {};
        }
        // `file` points into `font`, so the path is copied before the pattern is destroyed. A
        // match may be a mere substitute, hence the check of the family.
        return {reinterpret_cast<const char*>(file), belongsTo(*font, family)};
    }

private:
    Owned<FcConfig, FcConfigDestroy> config_;
};

FontFinder::FontFinder() : impl_(std::make_unique<Impl>()) {}

FontFinder::~FontFinder() = default;

FontFile FontFinder::find(const std::string& family, FontWeight weight) const {
    return impl_->find(family, weight);
}

} // namespace platform
