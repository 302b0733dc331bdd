#pragma once

// The honour (trophy) table of a raid. Each row is {low, high, loss, gain with 1 star,
// gain with 2 stars, gain with 3 stars} for an honour difference d with low <= d < high.
constexpr int rankTableRows = 22;
constexpr int rankTableColumns = 6;
extern const int rankTable[rankTableRows][rankTableColumns];

// The honour change of a raid from both players' honour and the stars won (0 asks for the
// loss). A difference outside the table is written to the standard output and gives 0.
int calculateRank(int ownHonour, int enemyHonour, int stars);
