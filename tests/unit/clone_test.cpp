// The export's own copies: same content, other memory; and a post that
// fails (the module not set up) frees every copy the export made.
#include <gtest/gtest.h>

#include <cstring>
#include <memory>
#include <vector>

#include "confctrl_clone.h"
#include "confctrl_error.h"
#include "export_conf_fixture.h"

namespace {

using conftest::MemTracker;

// The clone functions are called directly and must return equal content at another address; then
// the exported calls are made without the module set up, so that each fails after its parameters
// were given. The memory tracker counts what is still allocated, which shows whether the failure
// path frees the nested copies, and frees them once.
TEST(Clone, CopiesAreTheExportsOwn)
{
    CONFCTRL_S_ATTENDEE src[2];
    std::memset(src, 0, sizeof(src));
    std::strcpy(src[1].number, "+4930");
    CONFCTRL_S_ATTENDEE *copy = solvane_CloneAttendees(2, src);
    ASSERT_NE(nullptr, copy);
    EXPECT_NE(src, copy);
    EXPECT_EQ(0, std::memcmp(src, copy, sizeof(src)));
    uint32_t points[] = {4, 5};
    uint32_t *pc = solvane_CloneListPoints(2, points);
    ASSERT_NE(nullptr, pc);
    EXPECT_EQ(0, std::memcmp(points, pc, sizeof(points)));
    // Freeing takes the address of the pointer and sets it to null, so the caller keeps no stale
    // pointer.
    solvane_FreeAttendees(&copy, 2);
    solvane_FreeListPoints(&pc, 2);
    EXPECT_EQ(nullptr, copy);
    EXPECT_EQ(nullptr, pc);
    // Nothing to copy gives null.
    EXPECT_EQ(nullptr, solvane_CloneAttendees(0, src));
    EXPECT_EQ(nullptr, solvane_CloneListPoints(3, nullptr));
}

TEST(Clone, FailedPostFreesEveryCopy)
{
    std::vector<CONFCTRL_S_ATTENDEE> att(3);
    std::memset(att.data(), 0, att.size() * sizeof(att[0]));
    uint32_t points[] = {1, 2};
    MemTracker mem;

    auto cycle = std::make_unique<CONFCTRL_S_BOOK_CYCLE_CONF_PARAM>();
    std::memset(cycle.get(), 0, sizeof(*cycle));
    // This parameter holds two nested arrays, attendees in the booking part and points in the
    // cycle part, and a failed post has to release the copies of both.
    cycle->book.basic.attendeeCount = 3;
    cycle->book.basic.attendees = att.data();
    cycle->cycle.pointCount = 2;
    cycle->cycle.points = points;
    EXPECT_EQ(CONFCTRL_ERR_NOT_INIT, mav_confctrl_book_cycle_conf(cycle.get()));

    auto modify = std::make_unique<CONFCTRL_S_MODIFY_CONF_PARAM>();
    std::memset(modify.get(), 0, sizeof(*modify));
    modify->basic.attendeeCount = 3;
    modify->basic.attendees = att.data();
    EXPECT_EQ(CONFCTRL_ERR_NOT_INIT, mav_confctrl_modify_conf(modify.get()));

    CONFCTRL_S_ADD_ATTENDEE_PARAM add{3, att.data()};
    EXPECT_EQ(CONFCTRL_ERR_NOT_INIT, mav_confctrl_add_attendee(1, &add));

    // Checked after all three calls, so a copy leaked by any one of them keeps the count above 0.
    EXPECT_EQ(0u, mem.Live());
    EXPECT_FALSE(mem.AnyDoubleFree());
    // The application's pointers are left as they were.
    EXPECT_EQ(att.data(), cycle->book.basic.attendees);
    EXPECT_EQ(points, cycle->cycle.points);
    EXPECT_EQ(att.data(), add.attendees);
}

}  // namespace
