// The scene's state, bit for bit, over whole cycles of every body in every
// camera mode (the run of tests/pinned_run.h): any change of the arithmetic
// (a sum in float instead of double, a factor rounded early, a bearing
// formed in float) moves some field of some frame and fails here, where the
// motion and camera tests' chosen frames can miss it.

#include "tests/scene_test.h"

#include "tests/pinned_run.h"

#include <cinttypes>
#include <cstdio>
#include <iterator>
#include <sstream>
#include <string>
#include <vector>

namespace {

// The state after every 180th frame, and the hash of each block of 180.
// To renew it after a deliberate change of a path or a mode (say which in
// the commit), paste what this prints in place of the rows:
//     build-tests/tools/trace_scene --state
// and to see each frame's state of a part of the run, field by field:
//     build-tests/tools/trace_scene --state FROM TO
// clang-format off
const PinnedRow pinned[] = {
    {180, 0x7c53534189253e2au, {{0x00000000u, 0x00000001u, 0x3fc90fdbu, 0x3c8efa35u, 0x41c80000u, 0x00000000u, 0x000000b4u, 0x40ccccc5u, 0xc0d3332cu, 0x0000002du, 0xc01999a0u, 0x00000001u, 0xbdb9ca43u}}}, // fixed view, bodies moving
    {360, 0x9ee0ccaa89762cecu, {{0x00000000u, 0x00000001u, 0x3fc90fdbu, 0x3c8efa35u, 0x41c80000u, 0x00000000u, 0x00000000u, 0xc0266664u, 0xc129999fu, 0x00000087u, 0xbf4ccce8u, 0x00000001u, 0xbee60e5au}}}, // fixed view, bodies moving
    {540, 0x0eb132f4718a5139u, {{0x00000000u, 0x00000001u, 0x3fc90fdbu, 0x3c8efa35u, 0x41c80000u, 0x00000000u, 0x000000b4u, 0xc08ffffcu, 0xc039999cu, 0x00000000u, 0x3f4cccb3u, 0x00000001u, 0xc00e6f35u}}}, // fixed view, bodies moving
    {720, 0x24ca048807fb59e2u, {{0x00000000u, 0x00000001u, 0x3fc90fdbu, 0x3c8efa35u, 0x41c80000u, 0x00000000u, 0x00000000u, 0x41200002u, 0xc039999cu, 0x00000023u, 0x40199993u, 0x00000001u, 0xc1305edcu}}}, // fixed view, bodies moving
    {900, 0x680a91e7f7c71cbeu, {{0x00000000u, 0x00000001u, 0x3fc90fdbu, 0x3c8efa35u, 0x41c80000u, 0x00000000u, 0x000000b4u, 0xbdccccbbu, 0xc150000fu, 0x00000073u, 0x407ffff3u, 0x00000001u, 0xc25a6455u}}}, // fixed view, bodies moving
    {1080, 0x4c5145cfdf32199cu, {{0x00000000u, 0x00000001u, 0x3fc90fdbu, 0x3c8efa35u, 0x41c80000u, 0x00000000u, 0x00000000u, 0xc10ccccau, 0xc039999cu, 0x00000000u, 0x40266660u, 0xffffffffu, 0xc1576b63u}}}, // fixed view, bodies moving
    {1260, 0xa631c95792905e68u, {{0x00000001u, 0x00000000u, 0x40490fc6u, 0x3c8efa35u, 0xc1c7f833u, 0x3edf73d7u, 0x00000000u, 0xc10ccccau, 0xc039999cu, 0x00000000u, 0x40266660u, 0xffffffffu, 0xc1576b63u}}}, // orbiting camera, bodies still
    {1440, 0x4e8abf8e1d7ab7f7u, {{0x00000001u, 0x00000000u, 0x40c90fabu, 0x3c8efa35u, 0x41c7f82fu, 0xbedfae23u, 0x00000000u, 0xc10ccccau, 0xc039999cu, 0x00000000u, 0x40266660u, 0xffffffffu, 0xc1576b63u}}}, // orbiting camera, bodies still
    {1620, 0x9145406fcb35e731u, {{0x00000001u, 0x00000000u, 0x4047f1d2u, 0x3c8efa35u, 0xc1c7e0cdu, 0x3f5f6311u, 0x00000000u, 0xc10ccccau, 0xc039999cu, 0x00000000u, 0x40266660u, 0xffffffffu, 0xc1576b63u}}}, // orbiting camera, bodies still
    {1800, 0x2e8f24a0060a5519u, {{0x00000001u, 0x00000000u, 0x40c880b1u, 0x3c8efa35u, 0x41c7e0c5u, 0xbf5f8034u, 0x00000000u, 0xc10ccccau, 0xc039999cu, 0x00000000u, 0x40266660u, 0xffffffffu, 0xc1576b63u}}}, // orbiting camera, bodies still
    {1980, 0x610aa3e5352f53c5u, {{0x00000001u, 0x00000000u, 0x3c8efa35u, 0x3c8efa35u, 0x41c80000u, 0x00000000u, 0x00000000u, 0xc10ccccau, 0xc039999cu, 0x00000000u, 0x40266660u, 0xffffffffu, 0xc1576b63u}}}, // orbiting camera, bodies still
    {2160, 0x610aa3e5352f53c5u, {{0x00000001u, 0x00000000u, 0x3c8efa35u, 0x3c8efa35u, 0x41c80000u, 0x00000000u, 0x00000000u, 0xc10ccccau, 0xc039999cu, 0x00000000u, 0x40266660u, 0xffffffffu, 0xc1576b63u}}}, // orbiting camera, bodies still
    {2340, 0x9e323ec2972e5ba7u, {{0x00000002u, 0x00000001u, 0x4096cbc5u, 0x3c8efa35u, 0xbedf941du, 0xc1c7f830u, 0x000000b4u, 0x41133332u, 0xc039999cu, 0x00000000u, 0x3f7fffeau, 0xffffffffu, 0xc02df845u}}}, // orbiting camera, bodies moving
    {2520, 0xe80a78708873a22cu, {{0x00000002u, 0x00000001u, 0x3fc6d3fbu, 0x3c8efa35u, 0x3f5f5993u, 0x41c7e0d0u, 0x00000000u, 0xbdccccbbu, 0xc150000fu, 0x00000048u, 0xbf1999b1u, 0xffffffffu, 0xbf0c7edfu}}}, // orbiting camera, bodies moving
    {2700, 0xeb8aab638c7aeb71u, {{0x00000002u, 0x00000001u, 0x40963ccdu, 0x3c8efa35u, 0xbf5f71a2u, 0xc1c7e0c9u, 0x000000b4u, 0xc1233336u, 0xc039999cu, 0x00000097u, 0xc00cccd3u, 0xffffffffu, 0xbde2ecaeu}}}, // orbiting camera, bodies moving
    {2880, 0xeafc83973b492822u, {{0x00000002u, 0x00000001u, 0x3fc49812u, 0x3c8efa35u, 0x3fa778c0u, 0x41c7b9d6u, 0x00000000u, 0x409cccc7u, 0xc039999cu, 0x00000000u, 0xc0733333u, 0xffffffffu, 0xbcb742e9u}}}, // orbiting camera, bodies moving
    {3060, 0x58e0410c67fcbbfau, {{0x00000002u, 0x00000001u, 0x3fcb4bc4u, 0x3c8efa35u, 0xb592abccu, 0x41c80000u, 0x000000b4u, 0x3fc00003u, 0xc136666fu, 0x0000002du, 0xc0333338u, 0x00000001u, 0xbd7913e6u}}}, // orbiting camera, bodies moving
    {3240, 0xa6edfccca2792895u, {{0x00000002u, 0x00000001u, 0x3fcb4bc4u, 0x3c8efa35u, 0xb592abccu, 0x41c80000u, 0x00000000u, 0xc0effff5u, 0xc0b3332fu, 0x00000087u, 0xbf9999a8u, 0x00000001u, 0xbe9a360fu}}}, // orbiting camera, bodies moving
    {3420, 0x27a80f161221cd44u, {{0x00000003u, 0x00000001u, 0x4047f1d2u, 0x3c8efa35u, 0xc13fe20du, 0xbed67395u, 0x000000b4u, 0x3f199997u, 0xc039999cu, 0x00000000u, 0x3ecccc98u, 0x00000001u, 0xbfbef409u}}}, // camera riding behind the teapot
    {3600, 0x8e539f16192be0bcu, {{0x00000003u, 0x00000001u, 0x40c880b1u, 0x3c8efa35u, 0x413fe205u, 0x3ed68f8eu, 0x00000000u, 0x40b99993u, 0xc0e3332cu, 0x0000002du, 0x3ffffff5u, 0x00000001u, 0xc0ec7311u}}}, // camera riding behind the teapot
    {3780, 0xa1014640a8bcfe87u, {{0x00000003u, 0x00000001u, 0x4047f1d2u, 0x3c8efa35u, 0xc13fe20du, 0xbed67395u, 0x000000b4u, 0xc04cccc8u, 0xc11e6669u, 0x00000087u, 0x4066665bu, 0x00000001u, 0xc212647du}}}, // camera riding behind the teapot
    {3960, 0x85e52f77c1f6267fu, {{0x00000003u, 0x00000001u, 0x40c880b1u, 0x3c8efa35u, 0x413fe205u, 0x3ed68f8eu, 0x00000000u, 0xc06cccc8u, 0xc039999cu, 0x00000000u, 0x403ffff8u, 0xffffffffu, 0xc1a0af1au}}}, // camera riding behind the teapot
    {4140, 0xfec9a833414e1dc1u, {{0x00000003u, 0x00000001u, 0x40490fdbu, 0x3c8efa35u, 0xc13ff884u, 0xbe5673f0u, 0x000000b4u, 0x41200002u, 0xc039999cu, 0x0000002bu, 0x3fb33329u, 0xffffffffu, 0xc081c428u}}}, // camera riding behind the teapot
    {4320, 0x1eb79e0eaf1b3981u, {{0x00000003u, 0x00000001u, 0x00000000u, 0x3c8efa35u, 0x413ff884u, 0x3e5673aau, 0x00000000u, 0xbdccccbbu, 0xc150000fu, 0x0000007bu, 0xbe4ccd2au, 0xffffffffu, 0xbf519844u}}}, // camera riding behind the teapot
};
// clang-format on

std::string hex64(std::uint64_t value)
{
    char text[24];
    std::snprintf(text, sizeof text, "0x%016" PRIx64, value);
    return text;
}

// What differs in a row, field by field, and where to look further.
std::string difference(const PinnedRow& want, const PinnedRow& got)
{
    const long first = got.frame - pinnedRowFrames + 1;
    std::ostringstream out;
    out << "frames " << first << " to " << got.frame << " (" << pinnedEntryOf(got.frame).effect << ") differ from the pinned table:\n";
    for (std::size_t i = 0; i < stateWordCount; ++i) {
        if (want.state[i] != got.state[i]) {
            out << "  after frame " << got.frame << ", " << stateFields[i].name << " is " << describeWord(i, got.state[i]) << ", pinned "
                << describeWord(i, want.state[i]) << "\n";
        }
    }
    if (want.state == got.state) {
        out << "  the state after frame " << got.frame << " is as pinned, but some earlier frame of the block is not\n";
    }
    out << "  block hash " << hex64(got.blockHash) << ", pinned " << hex64(want.blockHash) << "\n"
        << "  each frame: build-tests/tools/trace_scene --state " << first << " " << got.frame
        << "; the whole table to renew it: build-tests/tools/trace_scene --state";
    return out.str();
}

} // namespace

using PinnedState = SceneTest;

TEST_F(PinnedState, EveryModeOverWholeCyclesIsAsPinnedBitForBit)
{
    const std::vector<PinnedRow> rows = pinnedRows();
    for (std::size_t i = 0; i < rows.size(); ++i) {
        if (i >= std::size(pinned)) {
            FAIL() << "row missing: the pinned table ends at frame " << pinned[std::size(pinned) - 1].frame << " of " << pinnedRunFrames
                   << " (" << pinnedEntryOf(rows[i].frame).effect
                   << " has none); build-tests/tools/trace_scene --state prints the whole table";
        }
        const PinnedRow& want = pinned[i];
        const PinnedRow& got = rows[i];
        ASSERT_EQ(got.frame, want.frame) << "row " << i;
        // The first block that differs is where the change shows first.
        if (got.blockHash != want.blockHash || got.state != want.state) {
            FAIL() << difference(want, got);
        }
    }
    EXPECT_EQ(rows.size(), std::size(pinned))
        << "the table pins more rows than the run has: renew it with build-tests/tools/trace_scene --state";
}
