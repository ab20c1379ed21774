#pragma once

#include "shell/movements/movementcheck.h"

#include <string>

namespace movements {

// Short English name of a fault, for the messages of a failed test.
inline std::string faultName(Fault fault)
{
    switch (fault) {
    case Fault::BoardOverflow:
        return "board above 60";
    case Fault::BoardBeyondSection:
        return "board beyond the section's boards";
    case Fault::NumberOutOfRange:
        return "number out of range";
    case Fault::PairMeetsItself:
        return "pair meets itself";
    case Fault::BoardPlayedTwice:
        return "board played twice by a pair";
    case Fault::TwiceInOneRound:
        return "pair twice in one round";
    case Fault::RepeatedMeeting:
        return "repeated meeting";
    case Fault::LinesNotContiguous:
        return "lines not contiguous";
    case Fault::WrongPlayCount:
        return "board played a wrong number of times";
    case Fault::WrongTotalLines:
        return "total lines not tables x rounds";
    case Fault::PairNeverPlays:
        return "pair never plays";
    case Fault::NoReturnMatch:
        return "line not facing its return match";
    case Fault::IdleBesideFreeTable:
        return "pair without opponent beside a free table";
    case Fault::UnknownMovement:
        return "unknown movement letter";
    }
    return "unknown";
}

} // namespace movements
