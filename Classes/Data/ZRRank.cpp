/*
 * Looks up the honour change of a raid by scanning rankTable for the row that holds the enemy's
 * honour minus the player's, then picking the column by stars.
 */
#include "Data/ZRRank.h"

#include <cstdint>
#include <cstdio>

// The rows join without gaps, and a shared bound belongs to the later row: a difference of 50
// reads {50, 100}.
const int rankTable[rankTableRows][rankTableColumns] = {
    {-1000000, -500, -40, 0, 0, 0},
    {-500, -450, -38, 2, 5, 8},
    {-450, -400, -35, 3, 7, 11},
    {-400, -350, -33, 4, 8, 13},
    {-350, -300, -31, 5, 10, 15},
    {-300, -250, -29, 5, 11, 17},
    {-250, -200, -28, 6, 12, 18},
    {-200, -150, -27, 6, 12, 19},
    {-150, -100, -26, 5, 13, 20},
    {-100, -50, -25, 7, 14, 21},
    {-50, 0, -24, 7, 15, 23},
    {0, 50, -23, 8, 16, 24},
    {50, 100, -23, 8, 16, 25},
    {100, 150, -21, 9, 18, 27},
    {150, 200, -20, 9, 18, 28},
    {200, 250, -19, 9, 19, 29},
    {250, 300, -18, 10, 20, 30},
    {300, 350, -17, 10, 20, 31},
    {350, 400, -15, 11, 22, 33},
    {400, 450, -13, 11, 23, 35},
    {450, 500, -10, 12, 25, 38},
    {500, 1000000, -8, 13, 26, 40},
};

namespace {
constexpr int lowColumn = 0;
constexpr int highColumn = 1;
constexpr int lossColumn = 2;
}

int calculateRank(int ownHonour, int enemyHonour, int stars)
{
    // Widened so that extreme honours cannot overflow the difference.
    const std::int64_t difference = std::int64_t{enemyHonour} - ownHonour;
    if (stars < 0 || stars > 3) {
        std::printf("error rank stars:%d\n", stars);
        return 0;
    }
    for (const auto& row : rankTable) {
        // Own 1000 against enemy 1120 with 2 stars: difference 120, row {100, 150}, column 2 + 2,
        // gain 18. With 0 stars it is -21.
        if (row[lowColumn] <= difference && difference < row[highColumn])
            return row[lossColumn + stars];
    }
    std::printf("error rank:%d,%d\n", ownHonour, enemyHonour);
    return 0;
}
