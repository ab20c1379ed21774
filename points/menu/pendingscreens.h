#pragma once

#include <functional>

// The points screens the menu opens whose own work is still to come (the
// gift tickets, the permanent ranking). Each is called by its own name
// through a slot; an empty slot tells the director "FONCTION NON
// DISPONIBLE", until the real screen fills it. A test may fill one with a
// fake.
namespace gestionpoints {

struct PointsScreens
{
    std::function<void()> ticketscadeaux; // the gift tickets of a month
    std::function<void()> regularite;     // the permanent club ranking
};

// The slots; assign a fresh PointsScreens to empty them all.
PointsScreens& pointsScreens();

void ticketscadeaux();
void regularite();

} // namespace gestionpoints
