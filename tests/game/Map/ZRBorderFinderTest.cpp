/*
 * Checks the outlines traced around groups of marked tiles, along with the grid tile, visit flags
 * and direction lookups that sit beside the tracing. Marks turns a text picture into the table
 * findBorder() reads, and the outlines from getResult() meet two kinds of check. Small pictures
 * are compared point by point, which pins the starting corner and the order of points. Awkward or
 * generated ones are cut into unit edges and compared with the border worked out from the marks
 * alone, so any starting corner passes. Points are tile corners, not centres, with y growing
 * downwards.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <map>
#include <random>
#include <string>
#include <tuple>
#include <vector>

#include "Map/ZRBorderFinder.h"
#include "Map/ZRGrid.h"
#include "Map/ZRGridDirection.h"
#include "Map/ZRGridVisitState.h"
#include "Map/ZRTileArray.h"

namespace {

using Outline = std::vector<ZRMapCoordinate>;

// Marks drawn as text: one string per row y, one character per column x, '#' marked.
class Marks {
public:
    // The table is an array of w columns, so a tile is table_[x][y] and delete2DArray() takes the
    // width. Tests that start from a bare size set only the marked tiles, so they rely on a new
    // table reading as unmarked.
    Marks(unsigned int w, unsigned int h) : size_(w, h), table_(new2DArray(w, h, 1)) {}
    // The first row fixes the width: rows must not be empty, and no row may be longer than the
    // first, because set() does not check its range.
    explicit Marks(const std::vector<std::string>& rows)
        : Marks(static_cast<unsigned int>(rows.front().size()), static_cast<unsigned int>(rows.size()))
    {
        for (std::size_t y = 0; y < rows.size(); ++y) {
            for (std::size_t x = 0; x < rows[y].size(); ++x)
                set(static_cast<int>(x), static_cast<int>(y), rows[y][x] == '#');
        }
    }
    ~Marks() { delete2DArray(size_.w, table_); }
    // The object owns table_ and frees it in the destructor; a copy would free the same memory a
    // second time.
    Marks(const Marks&) = delete;
    Marks& operator=(const Marks&) = delete;

    void set(int x, int y, bool marked) { static_cast<unsigned char*>(table_[x])[y] = marked ? 1 : 0; }
    bool at(int x, int y) const
    {
        // Everything outside the grid counts as unmarked, so a marked tile at x = 0 can ask about
        // x = -1 and gets a border side on the grid's edge.
        if (x < 0 || y < 0 || x >= static_cast<int>(size_.w) || y >= static_cast<int>(size_.h))
            return false;
        return static_cast<const unsigned char*>(table_[x])[y] != 0;
    }
    void** table() const { return table_; }
    const ZRMapAreaSize& size() const { return size_; }

private:
    ZRMapAreaSize size_;
    void** table_;
};

// Drops lists without points and keeps the order of the rest, which the exact comparisons depend
// on.
std::vector<Outline> nonEmptyOutlines(const ZRBorderFinder& finder)
{
    std::vector<Outline> outlines;
    for (const Outline& list : finder.getResult()) {
        if (!list.empty())
            outlines.push_back(list);
    }
    return outlines;
}

// Builds the text for failure messages; a single tile at (1,1) reads "(1,1) (2,1) (2,2) (1,2) | ".
std::string describe(const std::vector<Outline>& outlines)
{
    std::string text;
    for (const Outline& outline : outlines) {
        for (const ZRMapCoordinate& point : outline)
            text += "(" + std::to_string(point.x) + "," + std::to_string(point.y) + ") ";
        text += "| ";
    }
    return text;
}

// A unit edge between two grid corners, stored with its smaller end first.
using UnitEdge = std::tuple<int, int, int, int>;

UnitEdge unitEdge(int x1, int y1, int x2, int y2)
{
    // Ordering the ends makes the direction of drawing irrelevant: (2,1) to (1,1) and (1,1) to
    // (2,1) both become {1, 1, 2, 1} and count as the same edge.
    if (std::tie(x1, y1) > std::tie(x2, y2))
        return {x2, y2, x1, y1};
    return {x1, y1, x2, y2};
}

// Checks, independently of the tracer, that the outlines drawn as closed polygons cover
// every side between a marked tile and an unmarked or outside one exactly once, and nothing
// else.
void expectOutlinesCoverBorderOnce(const Marks& marks, const std::vector<Outline>& outlines)
{
    // A border side has a marked tile on one side only, so it is entered from that tile alone. A
    // lone tile (1,1) gives its left, right, top and bottom sides, four entries of 1.
    std::map<UnitEdge, int> expected;
    for (int x = 0; x < static_cast<int>(marks.size().w); ++x) {
        for (int y = 0; y < static_cast<int>(marks.size().h); ++y) {
            if (!marks.at(x, y))
                continue;
            if (!marks.at(x - 1, y))
                expected[unitEdge(x, y, x, y + 1)] = 1;
            if (!marks.at(x + 1, y))
                expected[unitEdge(x + 1, y, x + 1, y + 1)] = 1;
            if (!marks.at(x, y - 1))
                expected[unitEdge(x, y, x + 1, y)] = 1;
            if (!marks.at(x, y + 1))
                expected[unitEdge(x, y + 1, x + 1, y + 1)] = 1;
        }
    }
    // Counts how often each unit edge is drawn. Comparing whole maps then catches a missing side,
    // a stray one, and one drawn twice, whose count would be 2.
    std::map<UnitEdge, int> drawn;
    for (const Outline& outline : outlines) {
        // A closed outline with only horizontal and vertical sides needs at least four corners. A
        // failed assertion leaves this helper only, so the calling test goes on with its next
        // picture.
        ASSERT_GE(outline.size(), 4u) << describe(outlines);
        for (std::size_t i = 0; i < outline.size(); ++i) {
            const ZRMapCoordinate& a = outline[i];
            // The index wraps, so the last point is joined to the first; outlines do not repeat
            // their start.
            const ZRMapCoordinate& b = outline[(i + 1) % outline.size()];
            ASSERT_TRUE(a.x == b.x || a.y == b.y) << describe(outlines);
            // With an axis-parallel side one of the two loops has an empty range. From (4,1) to
            // (1,1), the x loop counts the edges starting at 1, 2 and 3 and the y loop does
            // nothing.
            for (int x = std::min(a.x, b.x); x < std::max(a.x, b.x); ++x)
                ++drawn[unitEdge(x, a.y, x + 1, a.y)];
            for (int y = std::min(a.y, b.y); y < std::max(a.y, b.y); ++y)
                ++drawn[unitEdge(a.x, y, a.x, y + 1)];
        }
    }
    EXPECT_EQ(drawn, expected) << describe(outlines);
}

TEST(ZRBorderFinderTest, TracesOutlinesOfTileGroups)
{
    struct Case {
        const char* name;
        std::vector<std::string> rows;
        std::vector<Outline> outlines;
    };
    // Both the outer outline and the hole run right along their top side and left along their
    // bottom one, but the hole starts at its bottom left corner. Tiles that touch only at a corner
    // are separate groups, so (1,1) appears in both of their outlines.
    const Case cases[] = {
        {"single tile",
         {".....",
          ".#...",
          "....."},
         {{{1, 1}, {2, 1}, {2, 2}, {1, 2}}}},
        {"3 by 2 block",
         {".....",
          ".###.",
          ".###.",
          "....."},
         {{{1, 1}, {4, 1}, {4, 3}, {1, 3}}}},
        {"ring around a hole",
         {".....",
          ".###.",
          ".#.#.",
          ".###.",
          "....."},
         {{{1, 1}, {4, 1}, {4, 4}, {1, 4}}, {{2, 3}, {2, 2}, {3, 2}, {3, 3}}}},
        {"L keeps a point on its closing side",
         {".....",
          ".#...",
          ".#...",
          ".###.",
          "....."},
         {{{1, 1}, {2, 1}, {2, 3}, {4, 3}, {4, 4}, {1, 4}, {1, 2}}}},
        {"tiles touching at a corner",
         {"#...",
          ".#..",
          "...."},
         {{{0, 0}, {1, 0}, {1, 1}, {0, 1}}, {{1, 1}, {2, 1}, {2, 2}, {1, 2}}}},
        {"group on the far edges of the grid",
         {"...",
          "..#"},
         {{{2, 1}, {3, 1}, {3, 2}, {2, 2}}}},
        {"nothing marked",
         {"....",
          "...."},
         {}},
    };
    for (const Case& c : cases) {
        const Marks marks(c.rows);
        ZRBorderFinder finder;
        finder.findBorder(marks.table(), marks.size());
        EXPECT_EQ(nonEmptyOutlines(finder), c.outlines) << c.name << ": " << describe(nonEmptyOutlines(finder));
        // Also guards the table itself: expected points that do not match their picture would fail
        // here even if the finder returned exactly those points.
        expectOutlinesCoverBorderOnce(marks, nonEmptyOutlines(finder));
    }
}

TEST(ZRBorderFinderTest, EmptyInputGivesEmptyResult)
{
    const Marks nothing({"...", "..."});
    const Marks something({"#"});
    // One finder serves all the searches, so a non-empty result has to come before the null table
    // to show that it is cleared. The raw result is checked here, which means not even empty lists
    // may remain.
    ZRBorderFinder finder;
    finder.findBorder(nothing.table(), nothing.size());
    EXPECT_TRUE(finder.getResult().empty());

    finder.findBorder(something.table(), something.size());
    EXPECT_FALSE(finder.getResult().empty());
    finder.findBorder(nullptr, something.size());
    EXPECT_TRUE(finder.getResult().empty()) << "a new search replaces the old result";
    finder.findBorder(something.table(), ZRMapAreaSize(0, 1));
    EXPECT_TRUE(finder.getResult().empty());
}

TEST(ZRBorderFinderTest, FullMapIsOneRectangle)
{
    Marks marks(44, 44);
    for (int x = 0; x < 44; ++x) {
        for (int y = 0; y < 44; ++y)
            marks.set(x, y, true);
    }
    ZRBorderFinder finder;
    finder.findBorder(marks.table(), marks.size());
    // Corners run one past the last tile index: tiles end at 43, the outline at 44.
    EXPECT_EQ(nonEmptyOutlines(finder), (std::vector<Outline>{{{0, 0}, {44, 0}, {44, 44}, {0, 44}}}));
}

// A snake of one-tile corridors over the whole map: the walk goes once through every tile,
// as deep as a trace can get.
TEST(ZRBorderFinderTest, SnakeAcrossTheMapIsTracedWhole)
{
    Marks marks(44, 44);
    // Even columns are filled from top to bottom and joined alternately at y = 43 and y = 0, so
    // the 22 columns and 22 joining tiles form one path of 990 tiles.
    for (int x = 0; x < 44; x += 2) {
        for (int y = 0; y < 44; ++y)
            marks.set(x, y, true);
        marks.set(x + 1, (x / 2) % 2 == 0 ? 43 : 0, true);
    }
    ZRBorderFinder finder;
    finder.findBorder(marks.table(), marks.size());
    const std::vector<Outline> outlines = nonEmptyOutlines(finder);
    // The corridor never closes on itself, so there is no hole and a second outline would mean
    // that the trace was split.
    EXPECT_EQ(outlines.size(), 1u);
    expectOutlinesCoverBorderOnce(marks, outlines);
}

// Thin and pinched groups make the tile walk stop early, leaving overlapping half
// outlines; the result must still draw every border side once.
TEST(ZRBorderFinderTest, PinchedGroupsStillGiveWholeOutlines)
{
    const std::vector<std::vector<std::string>> pictures = {
        {"..###..",
         "..#.##.",
         "####.#.",
         "#.##.#.",
         "##..##.",
         ".#..#..",
         ".####.."},
        {"..###..",
         "..#.##.",
         "####.##",
         "#.##..#",
         "#....##",
         "##..##.",
         ".####.."},
    };
    for (const std::vector<std::string>& rows : pictures) {
        const Marks marks(rows);
        ZRBorderFinder finder;
        finder.findBorder(marks.table(), marks.size());
        expectOutlinesCoverBorderOnce(marks, nonEmptyOutlines(finder));
    }
}

// No-deploy zones as bases make them: buildings in the buildable region, each grown by a
// tile on every side.
TEST(ZRBorderFinderTest, GeneratedBasesGiveWholeOutlines)
{
    // The generator's sequence is fixed by the standard, and taking remainders rather than using a
    // library distribution keeps the same bases on every platform. A failing base number can
    // therefore be run again.
    std::mt19937 random(42);
    for (int base = 0; base < 600; ++base) {
        Marks marks(44, 44);
        const int buildings = 5 + static_cast<int>(random() % 80);
        for (int b = 0; b < buildings; ++b) {
            const int side = 1 + static_cast<int>(random() % 4);
            // The largest x is 41 - side, so the grown building reaches from 1 to 41 at most and
            // set() stays inside the 44 columns; y works the same way. Buildings may overlap.
            const int x = 2 + static_cast<int>(random() % (40 - side));
            const int y = 2 + static_cast<int>(random() % (40 - side));
            // A building of side 2 at x = 5 marks columns 4 to 7, side + 2 tiles in all.
            for (int i = x - 1; i < x + side + 1; ++i) {
                for (int j = y - 1; j < y + side + 1; ++j)
                    marks.set(i, j, true);
            }
        }
        ZRBorderFinder finder;
        finder.findBorder(marks.table(), marks.size());
        // Adds the base number to any failure, since the helper's own message shows only the
        // outlines.
        SCOPED_TRACE("base " + std::to_string(base));
        expectOutlinesCoverBorderOnce(marks, nonEmptyOutlines(finder));
    }
}

TEST(ZRBorderFinderTest, AddPointMergesStraightRunsAndClosesOutlines)
{
    struct Case {
        const char* name;
        Outline before;
        ZRMapCoordinate point;
        Outline after;
    };
    // A run is extended by replacing its last point, but only once two points are there to give it
    // a direction. In the last case (1,3) lies in line with (1,2) and (1,1), so it goes, and the
    // start is not repeated either.
    const Case cases[] = {
        {"first point", {}, {1, 1}, {{1, 1}}},
        {"second point is kept even when equal", {{1, 1}}, {1, 1}, {{1, 1}, {1, 1}}},
        {"repeat of the last point", {{1, 1}, {2, 1}}, {2, 1}, {{1, 1}, {2, 1}}},
        {"run along x", {{1, 1}, {2, 1}}, {3, 1}, {{1, 1}, {3, 1}}},
        {"run along y", {{1, 1}, {1, 2}}, {1, 4}, {{1, 1}, {1, 4}}},
        {"turn", {{1, 1}, {2, 1}}, {2, 2}, {{1, 1}, {2, 1}, {2, 2}}},
        {"back to the start", {{1, 1}, {2, 1}, {2, 2}, {1, 2}}, {1, 1}, {{1, 1}, {2, 1}, {2, 2}, {1, 2}}},
        {"run that reaches the start",
         {{1, 1}, {2, 1}, {2, 2}, {1, 2}, {1, 3}},
         {1, 1},
         {{1, 1}, {2, 1}, {2, 2}, {1, 2}}},
    };
    for (const Case& c : cases) {
        Outline list = c.before;
        ZRBorderFinder::addPoint(c.point, list);
        EXPECT_EQ(list, c.after) << c.name;
    }
}

TEST(ZRBorderFinderTest, VisitStateFlags)
{
    ZRGridVisitState state;
    EXPECT_TRUE(state.neverVisitedEdge());
    EXPECT_FALSE(state.allEdgeVisited());
    EXPECT_FALSE(state.edgeVisted(ZR_GRID_EDGE_TOP));
    // Asking about ZR_GRID_EDGE_ALL is true even on a fresh state, so it cannot tell whether all
    // sides were visited; allEdgeVisited() can.
    EXPECT_TRUE(state.edgeVisted(ZR_GRID_EDGE_ALL)) << "unknown sides count as visited";
    EXPECT_TRUE(state.edgeVisted(static_cast<ZR_GRID_EDGE>(-1)));

    // Visiting an unknown side changes nothing, while visiting ZR_GRID_EDGE_ALL below marks every
    // side at once.
    state.visitEdge(static_cast<ZR_GRID_EDGE>(7));
    EXPECT_TRUE(state.neverVisitedEdge());
    state.visitEdge(ZR_GRID_EDGE_TOP);
    EXPECT_TRUE(state.edgeVisted(ZR_GRID_EDGE_TOP));
    EXPECT_FALSE(state.edgeVisted(ZR_GRID_EDGE_LEFT));
    EXPECT_FALSE(state.neverVisitedEdge());
    EXPECT_FALSE(state.allEdgeVisited());

    state.visitEdge(ZR_GRID_EDGE_ALL);
    EXPECT_TRUE(state.allEdgeVisited());
    state.reset();
    EXPECT_TRUE(state.neverVisitedEdge());
}

TEST(ZRBorderFinderTest, GridCornersAndInit)
{
    ZRGrid grid(3, 5);
    // Both values are dirtied first so that init() has something to reset. The corners checked
    // afterwards show that it keeps the tile's coordinates.
    grid.pathMark = 4;
    grid.visitState.visitEdge(ZR_GRID_EDGE_ALL);
    grid.init();
    EXPECT_EQ(grid.pathMark, ZRGrid::kNotOnPath);
    EXPECT_TRUE(grid.visitState.neverVisitedEdge());

    // Tile (3,5) spans x from 3 to 4 and y from 5 to 6. An unknown angle gives (0,0), which is
    // also a real corner, so callers cannot recognise it by the point.
    const std::pair<ZR_GRID_ANGLE, ZRMapCoordinate> corners[] = {
        {ZR_GRID_ANGLE_TOP_LEFT, {3, 5}},
        {ZR_GRID_ANGLE_TOP_RIGHT, {4, 5}},
        {ZR_GRID_ANGLE_BOTTOM_RIGHT, {4, 6}},
        {ZR_GRID_ANGLE_BOTTOM_LEFT, {3, 6}},
        {ZR_GRID_ANGLE_NONE, {0, 0}},
        {static_cast<ZR_GRID_ANGLE>(-2), {0, 0}},
    };
    for (const auto& [angle, point] : corners)
        EXPECT_EQ(grid.cornerPoint(angle), point) << angle;
}

TEST(ZRBorderFinderTest, DirectionTables)
{
    struct Row {
        int direction;
        int backward, left, right;
        int forwardSide, leftSide, rightSide, backwardSide;
        int leftUp, leftDown, rightUp, rightDown;
    };
    // Right turns run 1, 2, 3, 4 and back to 1, left turns the other way, and backward is two
    // steps on. Direction 0 has no sides but shares the corners of direction 1, whereas 5 and -1
    // get 4 for corners too.
    const Row rows[] = {
        {0, 0, 0, 0, 4, 4, 4, 4, 3, 2, 0, 1},
        {1, 3, 4, 2, 0, 3, 1, 2, 3, 2, 0, 1},
        {2, 4, 1, 3, 1, 0, 2, 3, 0, 3, 1, 2},
        {3, 1, 2, 4, 2, 1, 3, 0, 1, 0, 2, 3},
        {4, 2, 3, 1, 3, 2, 0, 1, 2, 1, 3, 0},
        {5, 0, 0, 0, 4, 4, 4, 4, 4, 4, 4, 4},
        {-1, 0, 0, 0, 4, 4, 4, 4, 4, 4, 4, 4},
    };
    for (const Row& r : rows) {
        // The results are compared as plain numbers, so renumbering an enumerator fails here even
        // if the functions still agree with one another.
        const auto d = static_cast<ZR_GRID_MOVE_DIRECTION>(r.direction);
        SCOPED_TRACE("direction " + std::to_string(r.direction));
        EXPECT_EQ(forwardDirection(d), d);
        EXPECT_EQ(backwardDirection(d), r.backward);
        EXPECT_EQ(leftHandDirection(d), r.left);
        EXPECT_EQ(rightHandDirection(d), r.right);
        EXPECT_EQ(forwardEdge(d), r.forwardSide);
        EXPECT_EQ(leftHandEdge(d), r.leftSide);
        EXPECT_EQ(rightHandEdge(d), r.rightSide);
        EXPECT_EQ(backwardEdge(d), r.backwardSide);
        EXPECT_EQ(leftHandUpPoint(d), r.leftUp);
        EXPECT_EQ(leftHandDownPoint(d), r.leftDown);
        EXPECT_EQ(rightHandUpPoint(d), r.rightUp);
        EXPECT_EQ(rightHandDownPoint(d), r.rightDown);
    }
}

} // namespace
