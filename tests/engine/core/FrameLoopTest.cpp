#include "engine/core/FrameLoop.h"
#include "EngineFixture.h"
#include <string>
#include <vector>

using engine::FrameLoop;
using Phase = FrameLoop::Phase;

namespace
{
class FrameLoopTest : public EngineFixture
{
protected:
    FrameLoop& loop = FrameLoop::Instance();
    std::vector<std::string> log;
    int Add(Phase phase, const std::string& name)
    {
        return loop.AddSystem(phase, [this, name] { log.push_back(name); });
    }
};
} // namespace

TEST_F(FrameLoopTest, SystemsRunByPhaseThenInTheOrderAdded)
{
    Add(Phase::EndOfFrame, "end");
    Add(Phase::Draw, "draw");
    Add(Phase::Tweens, "tweens");
    Add(Phase::Layout, "layout");
    Add(Phase::Input, "input 1");
    Add(Phase::Input, "input 2");
    Frames(1);
    EXPECT_EQ(log, (std::vector<std::string>{"input 1", "input 2", "tweens", "layout", "draw", "end"}));
}

// The phase's list is kept between frames, so a change made from inside a run must still be seen, from the
// next run on: the run itself goes on with the systems it started with.
TEST_F(FrameLoopTest, ASystemMayAddAndRemoveSystemsDuringItsRun)
{
    int second = 0;
    int added = 0;
    bool changed = false;
    loop.AddSystem(Phase::Input,
                   [&]
                   {
                       log.push_back("first");
                       if (changed) return;
                       changed = true;
                       loop.RemoveSystem(second);
                       added = Add(Phase::Input, "added");
                   });
    second = Add(Phase::Input, "second");
    Frames(1);
    EXPECT_EQ(log, (std::vector<std::string>{"first", "second"})) << "the run keeps what it started with";
    log.clear();
    Frames(1);
    EXPECT_EQ(log, (std::vector<std::string>{"first", "added"}));
    log.clear();
    loop.RemoveSystem(added);
    Frames(1);
    EXPECT_EQ(log, (std::vector<std::string>{"first"}));
}
