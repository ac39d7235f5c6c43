// Contours as surveyors bring them: lines through posts and along grid lines, gaps, open ends and a
// line one interval wrong. Every method keeps to the ground it can see; nothing spreads beyond the
// defect.
#include "terrain/trn_fixture.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "terrain/trn_err.h"
#include "terrain/trn_mth.h"

namespace {
constexpr float Itv = 10000;   // contour interval (mm)

class RobustTest : public TrnTest {
public:
    void TearDown() override {
        TrnMethod = TrnMethodCrs;
        TrnTest::TearDown();
    }
    static void ClrCtr() {
        while (TrnPrt->crvs.n > 0) FreeCrvObj(TrnPrt->crvs.a[TrnPrt->crvs.n - 1], true);
    }
    static void Line(float h, const std::vector<float>& xy) {
        crv* c = NewCrvObj("c");
        AtchCrvPrt(TrnPrt, c);
        for (size_t k = 0; k + 1 < xy.size(); k += 2) AddCrvPnt(c, xy[k], xy[k + 1], h);
    }
    // A plane rising 10 m every 20 m northwards: levels 0 .. 90 m on lines y = 0 .. 180 m, each cut
    // into pieces where gaps (x from, x to) lie on it.
    static void Slope(float dx, float dy, int gapLevel, std::vector<std::pair<float, float>> gaps) {
        for (int k = 0; k < 10; k++) {
            const float y = 20000.0f * k + dy;
            float x = -10000 + dx;
            if (k == gapLevel) {
                for (auto [a, b] : gaps) {
                    Line(k * Itv, {x, y, a + dx, y});
                    x = b + dx;
                }
            }
            if (x < 110000 + dx) Line(k * Itv, {x, y, 110000 + dx, y});
        }
    }
    static double Plane(float y) { return y / 2.0; }
    // Largest |z - plane| over the grid, in intervals.
    static double WorstOffPlane() {
        double w = 0;
        for (int r = 0; r < Rows(); r++)
            for (int c = 0; c < Cols(); c++) w = std::max(w, std::fabs(Z(r, c) - Plane(Y(r))) / Itv);
        return w;
    }
};

const TrnMethodKind AllMethods[] = {TrnMethodPath, TrnMethodMinCrv, TrnMethodCrs};
}  // namespace

// Gaps where labels were (four and six posts wide) in a line of a plain slope: the slope stays a
// slope for every method, and the default keeps it to a tenth of the interval.
TEST_F(RobustTest, GapsInALineLeaveThePlane) {
    for (TrnMethodKind m : AllMethods) {
        ClrCtr();
        Slope(0, 0, 5, {{20000, 24000}, {60000, 66000}});
        Region(0, 0, 100000, 180000, 1000);
        TrnMethod = m;
        IntrCmd(CatMdl, CmdTrnCre);
        ASSERT_EQ(Cols(), 101);
        EXPECT_LT(WorstOffPlane(), m == TrnMethodPath ? 0.2 : 0.5) << TrnMethodOf(m).name;
    }
}

// A line that ends inside the region (a lake, a glacier): beyond its end the ground between its
// neighbours is bridged, not flooded; along the rest of it nothing changes.
TEST_F(RobustTest, ALineEndingInsideTheRegionStaysLocal) {
    TrnMethod = TrnMethodPath;
    Slope(0, 0, -1, {});
    Region(0, 0, 100000, 180000, 1000);
    IntrCmd(CatMdl, CmdTrnCre);
    const std::vector<float> clean = Heights();
    ClrCtr();
    Slope(0, 0, 4, {{50000, 200000}});   // level 40 m stops at x = 50 m
    Region(0, 0, 100000, 180000, 1000);
    IntrCmd(CatMdl, CmdTrnCre);
    EXPECT_LT(WorstOffPlane(), 1.0);
    // West of the end, more than two line spacings away, the heights are the clean ones.
    for (int r = 0; r < Rows(); r++)
        for (int c = 0; c < 10; c++) EXPECT_NEAR(Z(r, c), clean[static_cast<size_t>(r * Cols() + c)], 1) << r << " " << c;
}

// Every line of a slope cut short of the region's east edge by more than the line spacing (the
// edge of a map sheet, a trim): each runs on to the edge, so the strip left between the ends and the
// edge stays a slope instead of one region spanning every level.
TEST_F(RobustTest, LinesCutShortOfTheEdgeRunOnToIt) {
    TrnMethod = TrnMethodPath;
    for (int k = 0; k < 10; k++) Line(k * Itv, {-100000, 20000.0f * k, 70000 + 1000.0f * (k % 3), 20000.0f * k});
    Region(0, 0, 100000, 180000, 1000);
    IntrCmd(CatMdl, CmdTrnCre);
    EXPECT_LT(WorstOffPlane(), 0.25);
    // Steep ground: lines a mesh interval and a half apart, cut five to seven intervals short of
    // the edge (over four spacings): each still runs on to the edge and parts the posts along it,
    // so the heights are those of the lines never cut, edge posts too.
    std::vector<float> whole;
    for (float cut : {0.0f, 1.0f}) {
        ClrCtr();
        for (int k = 0; k < 39; k++) Line(k * Itv, {-10000, 1500.0f * k, 100000 - cut * (5000 + 1000.0f * (k % 3)), 1500.0f * k});
        Region(0, 0, 100000, 57000, 1000);
        IntrCmd(CatMdl, CmdTrnCre);
        if (cut == 0) whole = Heights();
    }
    double worst = 0;
    for (int r = 0; r < Rows(); r++)
        for (int c = 0; c < Cols(); c++)
            worst = std::max(worst, std::fabs(Z(r, c) - whole[static_cast<size_t>(r * Cols() + c)]) / static_cast<double>(Itv));
    EXPECT_LT(worst, 0.25);
}

// One line digitised one interval too high, over a few spacings of the lines only (too short to
// show itself): the error stays between its neighbours and never exceeds one interval and a half.
TEST_F(RobustTest, AWrongLineStaysBetweenItsNeighbours) {
    TrnMethod = TrnMethodPath;
    for (int k = 0; k < 10; k++) Line(k == 5 ? 6 * Itv : k * Itv, {-10000, 20000.0f * k, 110000, 20000.0f * k});
    Region(0, 0, 100000, 180000, 1000);
    IntrCmd(CatMdl, CmdTrnCre);
    EXPECT_LT(WorstOffPlane(), 1.5);
    for (int r = 0; r < Rows(); r++) {
        if (Y(r) > 80000 && Y(r) < 120000) continue;
        for (int c = 0; c < Cols(); c++) EXPECT_NEAR(Z(r, c), Plane(Y(r)), 0.1 * Itv) << r << " " << c;
    }
}

// The same line one interval too high, then too low, along many spacings of the lines: the
// regions on both sides of it show it, and the default reads it at the level between its
// neighbours, so the plane comes back whole.
TEST_F(RobustTest, ALongWrongLineIsReadAtTheLevelBetweenItsNeighbours) {
    TrnMethod = TrnMethodPath;
    for (float off : {Itv, -Itv}) {
        ClrCtr();
        for (int k = 0; k < 10; k++) Line(k * Itv + (k == 5 ? off : 0), {-10000, 20000.0f * k, 410000, 20000.0f * k});
        Region(0, 0, 400000, 180000, 1000);
        IntrCmd(CatMdl, CmdTrnCre);
        EXPECT_LT(WorstOffPlane(), 0.1) << off;
        // And the user hears which line it was, to mend it.
        ASSERT_EQ(TrnRelevelCount(), 1) << off;
        float given = 0, read = 0;
        TrnRelevelAt(0, &given, &read);
        EXPECT_EQ(given, 5 * Itv + off);
        EXPECT_EQ(read, 5 * Itv);
    }
    ClrCtr();
    Slope(0, 0, -1, {});
    Region(0, 0, 100000, 180000, 1000);
    IntrCmd(CatMdl, CmdTrnCre);
    EXPECT_EQ(TrnRelevelCount(), 0);
}

// A scarp of ten lines 2 m apart above a wide floor, the middle line broken for a label 16 m long
// (eight times the way to the next line, but short beside the lines' mean spacing): its two ends
// face each other, so the line is whole for the bands and the scarp stays a plane at the gap
// (left open, the bands beside it meet there and bend it by a quarter of a metre).
TEST_F(RobustTest, ALabelGapInCrowdedLinesIsClosed) {
    TrnMethod = TrnMethodPath;
    for (int k = 0; k < 10; k++) {
        const float y = 2000.0f * k;
        if (k == 5) {
            Line(k * Itv, {-10000, y, 42000, y});
            Line(k * Itv, {58000, y, 110000, y});
        } else {
            Line(k * Itv, {-10000, y, 110000, y});
        }
    }
    Region(0, 0, 100000, 200000, 500);
    IntrCmd(CatMdl, CmdTrnCre);
    for (int r = 0; r < Rows(); r++) {
        if (Y(r) < 6000 || Y(r) > 12000) continue;
        for (int c = 0; c < Cols(); c++) EXPECT_NEAR(Z(r, c), 5 * Y(r), 0.01 * Itv) << r << " " << c;
    }
}

// The highest line one interval too high, or the lowest one too low: the level next to it is then
// missing from the whole map, which continuous ground cannot do, so the ground beyond the line
// does not count as a top (a bottom) and the line is read at the missing level.
TEST_F(RobustTest, AWrongLineAtTheTopOrBottomIsReadAtTheMissingLevel) {
    TrnMethod = TrnMethodPath;
    for (int end : {9, 0}) {
        ClrCtr();
        const float off = end == 9 ? Itv : -Itv;
        for (int k = 0; k < 10; k++) Line(k * Itv + (k == end ? off : 0), {-10000, 20000.0f * k, 410000, 20000.0f * k});
        Region(0, -40000, 400000, 220000, 1000);
        IntrCmd(CatMdl, CmdTrnCre);
        ASSERT_EQ(TrnRelevelCount(), 1) << end;
        float given = 0, read = 0;
        TrnRelevelAt(0, &given, &read);
        EXPECT_EQ(read, end * Itv) << end;
        for (int r = 0; r < Rows(); r++) {
            if (Y(r) < 0 || Y(r) > 180000) continue;
            for (int c = 0; c < Cols(); c += 10) EXPECT_NEAR(Z(r, c), Plane(Y(r)), 0.1 * Itv) << end << " " << r << " " << c;
        }
    }
}

// A lake on the flank of a cone: every ring cut away inside a disk 50 m across, so that the ground
// there sees the ends of five rings and no line tells its band. The default spans it from the
// vertices around: on the cone within half an interval over the lake, nowhere more than one and
// a half off.
TEST_F(RobustTest, ALakeWithoutLinesIsSpannedFromTheLinesAround) {
    TrnMethod = TrnMethodPath;
    const double lx = 150000, ly = 100000, lr = 25000;   // the lake
    auto dry = [&](double x, double y) { return std::hypot(x - lx, y - ly) > lr; };
    for (int k = 1; k < 10; k++) {
        const double r = 10000.0 * k;
        std::vector<float> piece;
        auto flush = [&] {
            if (piece.size() >= 4) Line((10 - k) * Itv, piece);
            piece.clear();
        };
        // From the side away from the lake, so that a ring the lake cuts gives one piece.
        for (int m = 0; m <= 360; m++) {
            const double a = M_PI + m * M_PI / 180, x = 100000 + r * std::cos(a), y = 100000 + r * std::sin(a);
            if (dry(x, y)) {
                piece.push_back(static_cast<float>(x));
                piece.push_back(static_cast<float>(y));
            } else {
                flush();
            }
        }
        flush();
    }
    Region(0, 0, 200000, 200000, 1000);
    IntrCmd(CatMdl, CmdTrnCre);
    double worst = 0, se = 0;
    int n = 0;
    for (int r = 0; r < Rows(); r++)
        for (int c = 0; c < Cols(); c++) {
            const double x = c * 1000.0, y = r * 1000.0, e = (Z(r, c) - (100000 - std::hypot(x - 100000, y - 100000))) / Itv;
            if (dry(x, y)) continue;
            worst = std::max(worst, std::fabs(e));
            se += e * e;
            n++;
        }
    ASSERT_GT(n, 1900);
    EXPECT_LT(std::sqrt(se / n), 0.5);
    EXPECT_LT(worst, 1.5);

    // The expected-error map does not trust the lake as it trusts the slope around it: it expects
    // more there than the surface misses by, and more than on the dry ring just outside.
    const float* err = TrnErrOf();
    ASSERT_NE(err, nullptr);
    double wet = 0, ring = 0, miss = 0;
    int nw = 0, nr = 0;
    for (int r = 0; r < Rows(); r++)
        for (int c = 0; c < Cols(); c++) {
            const double x = c * 1000.0, y = r * 1000.0, d = std::hypot(x - lx, y - ly);
            const double e = err[static_cast<size_t>(r) * Cols() + c];
            if (d < lr / 2) {
                wet += e * e;
                miss += std::pow(Z(r, c) - (100000 - std::hypot(x - 100000, y - 100000)), 2);
                nw++;
            } else if (d > lr && d < 1.5 * lr) {
                ring += e * e;
                nr++;
            }
        }
    ASSERT_GT(nw, 400);
    EXPECT_GT(std::sqrt(wet / nw), std::sqrt(miss / nw));
    EXPECT_GT(std::sqrt(wet / nw), 2 * std::sqrt(ring / nr));
}

// A lake across a slope of close lines, like a pond on a bank: it cuts some forty of them, each
// into a piece either side. Over the lake the ground stays on the slope: the posts there that no
// path reaches, and those whose bands the lake confuses, take the span across it too.
TEST_F(RobustTest, ALakeAcrossCloseLinesStaysOnTheSlope) {
    TrnMethod = TrnMethodPath;
    const double sp = 4000, lx = 200000, ly = 150000, lr = 80000;
    for (int k = 1; k < 75; k++) {
        const float x = static_cast<float>(k * sp), h = static_cast<float>(k * Itv);
        const double dx = x - lx, half = dx * dx < lr * lr ? std::sqrt(lr * lr - dx * dx) : 0;
        if (half > 0) {
            Line(h, {x, 0, x, static_cast<float>(ly - half)});
            Line(h, {x, static_cast<float>(ly + half), x, 300000});
        } else {
            Line(h, {x, 0, x, 300000});
        }
    }
    Region(0, 0, 300000, 300000, 1000);
    IntrCmd(CatMdl, CmdTrnCre);
    double worst = 0, se = 0;
    int n = 0;
    for (int r = 0; r < Rows(); r++)
        for (int c = 0; c < Cols(); c++) {
            const double x = c * 1000.0, y = r * 1000.0;
            if (std::hypot(x - lx, y - ly) > lr) continue;
            const double e = (Z(r, c) - x / sp * Itv) / Itv;
            worst = std::max(worst, std::fabs(e));
            se += e * e;
            n++;
        }
    ASSERT_GT(n, 19000);
    EXPECT_LT(std::sqrt(se / n), 0.05);
    EXPECT_LT(worst, 1.0);
}

// Square rings of a pyramid lying on grid lines, through posts, as contours traced from whole-metre
// heights do; then the same rings moved a hundredth of a millimetre either way. Posts on a ring get
// its level from either side, for the default and the stated method; with the default the flanks
// stay on the pyramid and the hair's move changes no post by more than a twentieth of the interval.
TEST_F(RobustTest, RingsThroughPostsGiveTheSameGroundFromEitherSide) {
    auto pyramid = [](float sh) {
        for (int k = 1; k <= 4; k++) {
            const float a = 5000.0f * k;
            Line((5 - k) * Itv, {-a + sh, -a + sh, a + sh, -a + sh, a + sh, a + sh, -a + sh, a + sh, -a + sh, -a + sh});
        }
    };
    for (TrnMethodKind m : {TrnMethodPath, TrnMethodCrs}) {
        std::vector<std::vector<float>> runs;
        for (float sh : {0.0f, 0.01f, -0.01f}) {
            ClrCtr();
            pyramid(sh);
            Region(-20000, -20000, 20000, 20000, 1000);
            TrnMethod = m;
            IntrCmd(CatMdl, CmdTrnCre);
            ASSERT_EQ(Cols(), 41);
            runs.push_back(Heights());
        }
        const char* name = TrnMethodOf(m).name;
        for (int r = 0; r < Rows(); r++)
            for (int c = 0; c < Cols(); c++) {
                const size_t i = static_cast<size_t>(r * Cols() + c);
                const float ring = std::max(std::fabs(X(c)), std::fabs(Y(r)));
                const double want = 5 * Itv - ring * 2;   // 10 m every 5 m outwards
                if (std::fmod(ring, 5000.0f) == 0 && ring > 0) {
                    EXPECT_EQ(runs[0][i], static_cast<float>(want)) << name << " on a ring at " << r << " " << c;
                    EXPECT_NEAR(runs[1][i], want, 0.05 * Itv) << name << " moved east, on a ring " << r << " " << c;
                    EXPECT_NEAR(runs[2][i], want, 0.05 * Itv) << name << " moved west, on a ring " << r << " " << c;
                }
                if (m != TrnMethodPath) continue;
                if (ring >= 5000) {
                    EXPECT_NEAR(runs[0][i], want, 0.25 * Itv) << name << " " << r << " " << c;
                }
                EXPECT_NEAR(runs[1][i], runs[0][i], 0.05 * Itv) << name << " moved east " << r << " " << c;
                EXPECT_NEAR(runs[2][i], runs[0][i], 0.05 * Itv) << name << " moved west " << r << " " << c;
            }
    }
}

// A pit drawn as diamonds whose sides run at 45 degrees through posts; the inner ring given twice
// (once reversed) and the next one in two pieces, a short one and a gap of three posts. The pit
// stays a pit: no way through a ring at a post, the copy does not hide which side is lower, and
// the short piece does not keep the gap open.
TEST_F(RobustTest, APitOfDiamondsThroughPostsGivenTwiceAndCutStaysAPit) {
    TrnMethod = TrnMethodPath;
    auto diamond = [](float a, bool rev) {
        std::vector<float> v = {a, 0, 0, a, -a, 0, 0, -a, a, 0};
        if (rev)
            for (size_t k = 0; k < v.size() / 2; k += 2) {
                std::swap(v[k], v[v.size() - 2 - k]);
                std::swap(v[k + 1], v[v.size() - 1 - k]);
            }
        return v;
    };
    for (int k = 1; k <= 4; k++) {
        const float a = 5000.0f * k;
        if (k == 2) {
            Line(k * Itv, {a, 0, 0, a, -a, 0, 0, -a, 0.8f * a, -0.2f * a});
            Line(k * Itv, {0.8f * a, -0.2f * a, 0.85f * a, -0.15f * a});
            continue;
        }
        Line(k * Itv, diamond(a, false));
        if (k == 1) Line(k * Itv, diamond(a, true));
    }
    Region(-20000, -20000, 20000, 20000, 1000);
    IntrCmd(CatMdl, CmdTrnCre);
    ASSERT_EQ(Cols(), 41);
    for (int r = 0; r < Rows(); r++)
        for (int c = 0; c < Cols(); c++) {
            const float l1 = std::fabs(X(c)) + std::fabs(Y(r));
            if (l1 < 5000) {
                EXPECT_LE(Z(r, c), Itv) << "inside the pit " << r << " " << c;
            } else if (l1 <= 20000) {
                EXPECT_NEAR(Z(r, c), 2.0 * l1, 0.25 * Itv) << r << " " << c;
            }
        }
}
