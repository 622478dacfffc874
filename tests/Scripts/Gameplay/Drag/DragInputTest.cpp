#include "DragFixture.h"
#include "engine/core/Transform.h"

namespace DragTests
{
namespace
{
class DragInputTest : public DragFixture
{
protected:
    void SetUp() override
    {
        DragFixture::SetUp();
        MakeGameManager();
        BuildGameBoard();
        Deal({kSquare2, kDot, kBar4});
        engine::Input::SetTouchSupported(true);
    }
};

struct GrabCase
{
    const char* name;
    Enums::EGameState status;
    bool downOnPiece; // else the finger goes down beside the tray and slides onto the piece
    bool grabs;
};
void PrintTo(const GrabCase& c, std::ostream* os)
{
    *os << c.name;
}

const GrabCase kGrabs[] = {
    {"Playing", Enums::EGameState::Playing, true, true},
    {"Tutorial", Enums::EGameState::Tutorial, true, true},
    {"PrepareGame", Enums::EGameState::PrepareGame, true, false},
    {"Paused", Enums::EGameState::Pause, true, false},
    {"Failed", Enums::EGameState::Failed, true, false},
    {"SlidingOntoAPieceGrabsNothing", Enums::EGameState::Playing, false, false},
};

class GrabTest : public DragInputTest, public ::testing::WithParamInterface<GrabCase>
{
};

TEST_P(GrabTest, ATouchGrabsOnlyWhereItBeganAndWhileTheGameIsPlayed)
{
    const GrabCase& c = GetParam();
    System::EventManager::SetGameStatus(c.status);
    const Vector2 piece = PieceScreen(1);
    if (c.downOnPiece)
        Touch(kFinger, engine::TouchPhase::Began, piece);
    else
    {
        Touch(kFinger, engine::TouchPhase::Began, {piece.x, 20});
        Touch(kFinger, engine::TouchPhase::Moved, piece);
    }
    Touch(kFinger, engine::TouchPhase::Moved, piece + Vector2{0, 400});
    EXPECT_EQ(Dragger(1)->IsDragging(), c.grabs);
    EXPECT_EQ(Dragger(1)->activeTouchId, c.grabs ? kFinger : -1);
    for (int k : {0, 2})
        EXPECT_FALSE(Dragger(k)->IsDragging()) << "slot " << k;
}

INSTANTIATE_TEST_SUITE_P(Statuses, GrabTest, ::testing::ValuesIn(kGrabs),
                         [](const auto& info) { return std::string(info.param.name); });

// The preview is shared, so a second finger (or the mouse) cannot take a second piece while one is held.
TEST_F(DragInputTest, OnePieceIsDraggedAtATime)
{
    const Vector2 first = PieceScreen(0), second = PieceScreen(2);
    const Vector3 secondRest = PieceIn(2)->transform()->localPosition();
    engine::Input::PushTouch(1, engine::TouchPhase::Began, first);
    engine::Input::PushTouch(2, engine::TouchPhase::Began, second);
    Frames(1);
    engine::Input::PushTouch(1, engine::TouchPhase::Moved, first + Vector2{0, 500});
    engine::Input::PushTouch(2, engine::TouchPhase::Moved, second + Vector2{0, 500});
    Frames(1);
    EXPECT_TRUE(Dragger(0)->IsDragging());
    EXPECT_FALSE(Dragger(2)->IsDragging());
    EXPECT_EQ(PieceIn(2)->transform()->localPosition(), secondRest);

    engine::Input::PushMouseButton(0, true, second);
    Frames(1);
    EXPECT_FALSE(Dragger(2)->IsDragging()) << "the mouse waits too";
    engine::Input::PushMouseButton(0, false, second);
    Frames(1);

    // Once the first finger lets go, a new touch takes the other piece.
    engine::Input::PushTouch(1, engine::TouchPhase::Ended, first + Vector2{0, 500});
    Frames(1);
    engine::Input::PushTouch(2, engine::TouchPhase::Ended, second);
    Frames(1);
    Frames(30);
    Touch(3, engine::TouchPhase::Began, second);
    EXPECT_TRUE(Dragger(2)->IsDragging());
    EXPECT_EQ(Dragger(2)->activeTouchId, 3);
}

struct TiltCase
{
    const char* name;
    Vector2 pixelsPerSecond;
    bool is3D;
    Vector3 aim; // degrees
};
void PrintTo(const TiltCase& c, std::ostream* os)
{
    *os << c.name;
}

const TiltCase kTilts[] = {
    {"RightSlowly", {100, 0}, false, {0, -5, 0}}, {"RightFastIsClamped", {1000, 0}, false, {0, -13, 0}},
    {"UpSlowly", {0, 100}, false, {5, 0, 0}},     {"DiagonalFast", {-600, -600}, false, {-13, 13, 0}},
    {"NeverIn3D", {1000, 0}, true, {0, 0, 0}},
};

class TiltTest : public DragFixture, public ::testing::WithParamInterface<TiltCase>
{
};

TEST_P(TiltTest, AimsWithThePointersSpeed)
{
    const TiltCase& c = GetParam();
    MakeGameManager();
    System::GameManager::instance()->is3D = c.is3D;
    BuildGameBoard();
    Deal({kSquare2, kDot, kBar4});
    ShapeDraggable* dragger = Dragger(0);
    dragger->rotationSmoothing = 1000; // the tilt reaches its aim within the frame
    constexpr float dt = 1.0f / 60.0f;
    Vector2 p = PieceScreen(0);
    Down(Hand::Mouse, p);
    p += c.pixelsPerSecond * dt;
    Move(Hand::Mouse, p);
    const engine::Quaternion expected = engine::MathUtil::Euler(c.aim);
    EXPECT_NEAR(std::abs(glm::dot(dragger->transform()->localRotation(), expected)), 1.0f, 1e-5f);
    Up(Hand::Mouse, p);
}

INSTANTIATE_TEST_SUITE_P(Speeds, TiltTest, ::testing::ValuesIn(kTilts),
                         [](const auto& info) { return std::string(info.param.name); });
} // namespace
} // namespace DragTests

namespace DragTests
{
namespace
{
// A piece grabbed while it is still growing into its slot, or while it flies back to it, comes to rest at
// the slot's pose, not at the pose of the instant it was grabbed.
struct InterruptCase
{
    const char* name;
    bool duringFlight; // else during the grow-in after the deal
};
void PrintTo(const InterruptCase& c, std::ostream* os)
{
    *os << c.name;
}

const InterruptCase kInterrupts[] = {{"WhileGrowingIn", false}, {"WhileFlyingBack", true}};

class InterruptTest : public DragFixture, public ::testing::WithParamInterface<InterruptCase>
{
};

TEST_P(InterruptTest, AGrabbedPieceStillReturnsToItsSlotPose)
{
    MakeGameManager();
    BuildGameBoard();
    tray->FillCellDecksWithShapes({LoadLayout(kSquare2.name), LoadLayout(kDot.name), LoadLayout(kBar4.name)});
    Shape* piece = PieceIn(0);
    Frames(5); // growing: the tray scale is not reached yet
    if (GetParam().duringFlight)
    {
        Frames(40);
        Down(Hand::Mouse, PieceScreen(0));
        Move(Hand::Mouse, {540, 60});
        Up(Hand::Mouse, {540, 60});
        Frames(3); // part of the way home
        ASSERT_TRUE(Dragger(0)->IsReturning());
    }
    ASSERT_GT(std::abs(piece->transform()->localScale().x - Gameplay::CellDeck::kTrayScale), 0.01f);
    Down(Hand::Mouse, PieceScreen(0));
    ASSERT_TRUE(Dragger(0)->IsDragging());
    Move(Hand::Mouse, {540, 60});
    Up(Hand::Mouse, {540, 60});
    Frames(30);
    EXPECT_EQ(piece->transform()->localPosition(), Vector3(0, 0, 0));
    EXPECT_FLOAT_EQ(piece->transform()->localScale().x, Gameplay::CellDeck::kTrayScale);
    EXPECT_FALSE(engine::TweenManager::IsTweening(piece->transform())) << "the grow-in was stopped";
}

INSTANTIATE_TEST_SUITE_P(Grabs, InterruptTest, ::testing::ValuesIn(kInterrupts),
                         [](const auto& info) { return std::string(info.param.name); });
// A rotation (or a resized window) mid-drag moves the board under the finger: the piece goes home, nothing
// is placed, and the release that follows does nothing.
TEST_F(DragInputTest, ARotationDuringADragSendsThePieceHome)
{
    const Vector2 start = PieceScreen(0);
    const Vector3 rest = PieceIn(0)->transform()->localPosition();
    Touch(1, engine::TouchPhase::Began, start);
    Touch(1, engine::TouchPhase::Moved, CellScreen(3, 3));
    ASSERT_TRUE(Dragger(0)->IsDragging());

    engine::Screen::SetSize(engine::Screen::height(), engine::Screen::width());
    Frames(1);
    EXPECT_FALSE(Dragger(0)->IsDragging());
    Touch(1, engine::TouchPhase::Ended, CellScreen(3, 3));
    Frames(30);
    EXPECT_EQ(PieceIn(0)->transform()->localPosition(), rest);
    EXPECT_TRUE(BusyCells().empty()) << "nothing placed";
}
} // namespace
} // namespace DragTests
