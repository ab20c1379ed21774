#pragma once

namespace divers {

// Vulnerability index of board n in the 16-board cycle: 1 none, 2 North-South,
// 3 East-West, 4 both; board 0 or below gives 0.
int vulnerabilityOfBoard(int n);

// The inherited form: sets v to the vulnerability of board n.
void vulnerable(int n, double& v);

} // namespace divers
