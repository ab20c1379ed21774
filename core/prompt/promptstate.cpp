/*
 * Defines the single shared exchange; longueurs stops at 22, the table's prompt limit.
 */
#include "core/prompt/promptstate.h"

namespace state {

PromptExchange echangeprompt;

PromptExchange::PromptExchange()
    : prompts(30)
    , masques(30)
    , libelles(30)
    , choixprompts(30)
    , longueurs(22)
    , valeurs(30)
{
}

} // namespace state
