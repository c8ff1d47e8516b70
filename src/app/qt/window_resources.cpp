/*
 * Adapts the constant tables and translated strings of res to the interface through which the Qt
 * window asks for them. Nothing is cached: each call looks its words up again, so a call made
 * after a change of language returns the new words. Results are handed out as copies that the
 * caller owns, from one shared object without fields.
 */
#include "app/qt/window_resources.h"

#include "res/accessible_words.h"
#include "res/form_design.h"
#include "res/language.h"
#include "res/strings.h"

#include <string_view>
#include <utility>

namespace vodogled {

namespace {

std::string word(std::string_view slovene)
{
    // Copies the looked-up text, so the result doesn't depend on the storage behind the view.
    return std::string(res::tr(slovene));
}

class FromRes final : public qt::ProgramResources {
public:
    qt::SaveWords saveWords() const override
    {
        // The types read the same in every language.
        return {.title = word(res::kSaveTitle),
                .types = {std::string(res::kTypePng1), std::string(res::kTypePng2),
                          std::string(res::kTypePng4), std::string(res::kTypeSvg)},
                .replaceTitle = word(res::kReplaceTitle),
                .replaceQuestion = word(res::kReplaceQuestion),
                .replace = word(res::kReplaceYes),
                .keep = word(res::kReplaceNo),
                .failedTitle = word(res::kSaveFailedTitle),
                .failure = {.message = word(res::kSaveFailed),
                            .noFolder = word(res::kNoFolder),
                            .noPermission = word(res::kNoPermission),
                            .diskFull = word(res::kDiskFull),
                            .notAFile = word(res::kNotAFile),
                            .sharedLink = word(res::kSharedLink),
                            .notEncoded = word(res::kNotEncoded),
                            .notEncodedPdf = word(res::kNotEncodedPdf)}};
    }

    qt::AfreshWords afreshWords() const override
    {
        return {.question = word(res::kAfreshQuestion),
                .yes = word(res::kAfreshYes),
                .no = word(res::kAfreshNo)};
    }

    std::string pictureName() const override { return std::string(res::spoken(res::kPictureName)); }

    qt::SpokenWords spokenWords(const Control& control) const override
    {
        // Looked up by the control's name together with its current caption, so a changed caption
        // can change the spoken words.
        res::AccessibleWords spoken = res::accessibleWords(control.name(), control.caption());
        qt::SpokenWords words{.name = std::move(spoken.name),
                              .description = std::move(spoken.description),
                              .up = {},
                              .down = {}};
        // Only an up-down has arrows to name; for any other kind up and down stay empty.
        if (control.kind() == ControlKind::UpDown) {
            res::ArrowNames arrows = res::arrowNames(control.name());
            words.up = std::move(arrows.up);
            words.down = std::move(arrows.down);
        }
        return words;
    }

    std::string valueLabel(const Control& upDown) const override
    {
        // The table is searched in order and the first entry with this control's name wins. A
        // control without an entry gets an empty string.
        for (const res::ValueLabel& v : res::kValueLabels) {
            if (v.upDown == upDown.name()) {
                return std::string(v.label);
            }
        }
        return {};
    }

    WindowBounds normalBounds() const override { return res::kNormalBounds; }

    std::vector<std::string> raised() const override
    {
        return {res::kRaised.begin(), res::kRaised.end()};
    }
};

} // namespace

const qt::ProgramResources& windowResources()
{
    // Built on the first call and kept until the program ends, so callers may hold on to the
    // reference.
    static const FromRes resources;
    return resources;
}

} // namespace vodogled
