#include "core/prompt/prompttable.h"

#include "platform/basic/numbers.h"
#include "platform/basic/strings.h"

#include <algorithm>

namespace divers {

namespace {

using platform::basic::cint;
using platform::basic::trim;
using platform::basic::val;

struct PromptFields
{
    std::string label;
    std::string choices;
    std::string length;
    std::string value;
};

// The four colon-separated fields; what follows a fourth colon is dropped.
PromptFields splitPrompt(std::string_view prompt)
{
    PromptFields fields;
    int field = 0;
    for (char c : prompt) {
        if (c == ':') {
            ++field;
            continue;
        }
        switch (field) {
        case 0:
            fields.label += c;
            break;
        case 1:
            fields.choices += c;
            break;
        case 2:
            fields.length += c;
            break;
        case 3:
            fields.value += c;
            break;
        default:
            break;
        }
    }
    return fields;
}

// A value that starts with the digit 0 and reads as 0 is shown empty.
std::string shownValue(std::string_view value)
{
    std::string shown = trim(value);
    if (!shown.empty() && shown.front() == '0' && val(shown) == 0) {
        shown.clear();
    }
    return shown;
}

} // namespace

ParsedPrompts::ParsedPrompts()
    : libelles(30)
    , choixprompts(30)
    , longueurs(maxPromptLines)
    , valeurs(30)
{
}

ParsedPrompts parsePrompts(const platform::basic::Array1<std::string>& prompts)
{
    ParsedPrompts table;
    for (int i = 1; i <= maxPromptLines && i <= prompts.upper(); ++i) {
        if (prompts(i).empty()) {
            break;
        }
        const PromptFields fields = splitPrompt(prompts(i));
        table.libelles(i) = fields.label;
        table.choixprompts(i) = fields.choices;
        table.longueurs(i) = cint(val(fields.length));
        table.valeurs(i) = shownValue(fields.value);
        const int width
            = static_cast<int>(fields.label.size() + fields.choices.size()) + (fields.choices.empty() ? 0 : 1);
        if (fields.label.size() < 3) {
            break;
        }
        ++table.nblignes;
        table.largeurlibelle = std::max(table.largeurlibelle, width);
        table.longueurmax = std::max(table.longueurmax, table.longueurs(i));
    }
    return table;
}

PromptSize promptSize(int nblignes, int largeurlibelle, int longueurmax)
{
    PromptSize size;
    if (nblignes > 12 || largeurlibelle + longueurmax > 50) {
        size = PromptSize{10, 10.5, 1.05, 3.6};
    }
    if (nblignes > 16) {
        size = PromptSize{10, 8.1, 0, 3.65};
    }
    return size;
}

double PromptLayout::lineTop(int k) const
{
    const double pitch = 0.9 * size.hauteurligne;
    return (216 - pitch * nblignes) / 2 + pitch * (k - 1);
}

double PromptLayout::answerRight(int longueur) const
{
    return longueur == 0 ? answerLeft : answerLeft + size.largeurcar * (longueur + 2);
}

PromptLayout promptLayout(int nblignes, int largeurlibelle, int longueurmax, std::string_view titre,
                          std::string_view lignebas)
{
    PromptLayout layout;
    layout.size = promptSize(nblignes, largeurlibelle, longueurmax);
    layout.nblignes = nblignes;
    const double h = layout.size.hauteurligne;
    const double w = layout.size.largeurcar;

    layout.labelLeft = (286 - w * (largeurlibelle + longueurmax + 5)) / 2;
    layout.labelRight = layout.labelLeft + w * (largeurlibelle + 2);
    layout.answerLeft = layout.labelRight + 2;

    layout.titleText = " " + trim(titre) + "  ";
    layout.helpText = " " + trim(lignebas) + "  ";
    layout.hasTitle = layout.titleText.size() > 3;
    layout.hasHelp = layout.helpText.size() > 3;

    // The panel leaves room for the title and the help line when they are there.
    const int rows = nblignes + 5 - (layout.hasTitle ? 0 : 1) - (layout.hasHelp ? 0 : 1);
    const double panelHeight = 0.9 * h * rows;
    layout.panelTop = (216 - panelHeight) / 2;
    layout.panelBottom = layout.panelTop + panelHeight;
    layout.panelLeft = layout.labelLeft / 1.5;
    layout.panelRight = 286 - layout.labelLeft / 1.5;

    if (layout.hasTitle) {
        const double width = w * static_cast<double>(layout.titleText.size());
        layout.titleLeft = (286 - width) / 2;
        layout.titleRight = layout.titleLeft + width;
        layout.titleTop = layout.panelTop + 0.7 * h;
        layout.titleBottom = layout.titleTop + 0.8 * h;
    }
    if (layout.hasHelp) {
        const double width = w * static_cast<double>(layout.helpText.size());
        layout.helpLeft = (286 - width) / 2;
        layout.helpRight = layout.helpLeft + width;
        layout.helpTop = layout.panelBottom - 1.5 * h;
        layout.helpBottom = layout.helpTop + 0.8 * h;
    }
    return layout;
}

} // namespace divers
