/*
 * Defines the one settings object shared by the challenge screen, its computation and its prints.
 */
#include "points/challenge/challengestate.h"

namespace state {

ReglagesChallenge reglageschallenge;

} // namespace state
