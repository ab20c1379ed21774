#pragma once

#include "platform/ui/form.h"

// The plain dark-green screen behind every other, so that nothing of the
// desktop shows between two screens.
class toiledefond : public platform::ui::Form
{
public:
    toiledefond();

protected:
    void Form_Load() override;
};

// The one backdrop of the program.
toiledefond& toiledefondForm();
