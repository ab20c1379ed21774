#pragma once

#include "platform/ui/form.h"

#include <string>

namespace platform::ui {
class Label;
class ProgressBar;
} // namespace platform::ui

// The small window shown while the floppy copy works: its caption and a
// moving bar.
class animcopy : public platform::ui::Form
{
public:
    animcopy();
    void setCaption(const std::string& caption);
    // Moves the bar one step, so the director sees the copy going on.
    void anim();

protected:
    void Form_Load() override;

private:
    platform::ui::Label* m_caption = nullptr;
    platform::ui::ProgressBar* m_bar = nullptr;
    std::string m_text;
    int m_step = 0;
};

animcopy& animcopyForm();
