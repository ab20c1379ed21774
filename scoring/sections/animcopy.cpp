#include "scoring/sections/animcopy.h"

#include "core/prompt/screenstate.h"

#include "platform/basic/numbers.h"
#include "platform/ui/controls.h"

animcopy::animcopy()
    : Form("animcopy")
{
}

void animcopy::Form_Load()
{
    const state::ScreenState& ecran = state::ecran;
    const int width = platform::basic::cint(3500 * ecran.echellebase);
    const int height = platform::basic::cint(1000 * ecran.echellebase);
    setBounds(0, 0, width, height);
    setScale(width, height);
    setBackColor(ecran.vert);
    cls();
    m_caption = &addLabel();
    m_caption->move(0, 0, width, height * 0.6);
    m_caption->setFontSize(ecran.taillespolice(12));
    m_caption->setBackColor(ecran.vert);
    m_caption->setCaption(m_text);
    m_bar = &addProgressBar();
    m_bar->move(width * 0.05, height * 0.65, width * 0.9, height * 0.25);
    m_bar->setRange(0, 10);
    m_step = 0;
}

void animcopy::setCaption(const std::string& caption)
{
    m_text = caption;
    if (!isLoaded())
        show();
    m_caption->setCaption(caption);
    anim();
}

void animcopy::anim()
{
    if (m_bar == nullptr)
        return;
    m_step = (m_step + 1) % 11;
    m_bar->setValue(m_step);
    refresh();
}

animcopy& animcopyForm()
{
    static animcopy form;
    return form;
}
