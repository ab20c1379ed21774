#include "core/prompt/entrees.h"

#include "platform/ui/messagebox.h"

namespace entrees {

namespace {

// Runs a slot, or tells the director it is empty.
void call(const std::function<void()>& slot)
{
    if (slot) {
        slot();
    } else {
        platform::ui::msgBox(unavailableText, platform::ui::msgbox::Exclamation);
    }
}

} // namespace

EntryPoints& entryPoints()
{
    static EntryPoints slots;
    return slots;
}

void horloge()
{
    call(entryPoints().horloge);
}

void visfich()
{
    call(entryPoints().visfich);
}

void inscription()
{
    call(entryPoints().inscription);
}

void definition()
{
    call(entryPoints().definition);
}

void saisiscore()
{
    call(entryPoints().saisiscore);
}

void menuresultats()
{
    call(entryPoints().menuresultats);
}

void choixdate()
{
    call(entryPoints().choixdate);
}

void gestionfichier()
{
    call(entryPoints().gestionfichier);
}

void menupoints()
{
    call(entryPoints().menupoints);
}

void menuchallenge()
{
    call(entryPoints().menuchallenge);
}

void appelminitel()
{
    call(entryPoints().appelminitel);
}

void optionsgenerales()
{
    call(entryPoints().optionsgenerales);
}

void menudonnes()
{
    call(entryPoints().menudonnes);
}

void qelunet()
{
    call(entryPoints().qelunet);
}

void enrejoueur()
{
    call(entryPoints().enrejoueur);
}

void transfertminitel(int simultane)
{
    const auto& slot = entryPoints().transfertminitel;
    call(slot ? std::function<void()>([&slot, simultane] { slot(simultane); }) : std::function<void()>());
}

} // namespace entrees
