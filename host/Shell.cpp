/*
 * Runs the game on the calling thread: run() launches it, loops over holding for a reply, feeding
 * commands and stepping a frame, then takes everything down in a fixed order. A command either
 * acts at once or leaves a mark (waitFrames_, pauseEnd_, awaited_ or a pressed finger) that keeps
 * feedCommands() from taking the next one until frames or wall time have cleared it. Screenshots
 * are not written where they are asked for: their paths queue in capturePaths_, and show() writes
 * them with the next frame drawn. Commands may come from another thread, so commandsMutex_ guards
 * commands_, and nothing else.
 */
#include "Shell.h"

#include <chrono>
#include <cctype>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <system_error>
#include <thread>

#include "Network/ZRNetworkService.h"
#include "Platform/ZRNatives.h"
#include "ShellClanWarStep.h"
#include "ShellPlayerReport.h"
#include "UI/Kit/VisibleArea.h"
#include "UI/Social/RevengeWarInfo.h"
#include "ZRApplication.h"
#include "engine/audio/AudioEngine.h"
#include "engine/audio/sdl/SdlAudioBackend.h"
#include "engine/base/AutoreleasePool.h"
#include "engine/base/Dictionary.h"
#include "engine/base/Log.h"
#include "engine/base/NotificationCenter.h"
#include "engine/editbox/Keyboard.h"
#include "engine/platform/FileUtils.h"
#include "engine/scene/Director.h"
#include "engine/scene/Scene.h"
#include "engine/textures/Texture2D.h"

namespace {

// How long a quitting shell lets the link hand its queued requests to the server.
constexpr int ShutdownFlushMilliseconds = 2000;
// The longest the fast clock stands still for one reply; a server that stays silent longer
// (a dropped link) is then met by the game's own timeouts.
constexpr std::chrono::seconds ReplyHoldLimit{10};
constexpr std::chrono::milliseconds ReplyHoldPoll{1};

} // namespace

// The finger's callback keeps `this` and ends in touch(), which needs the director, so no finger
// may be pressed before launch() has succeeded.
Shell::Shell(const Options& options)
    : options_(options),
      finger_([this](ShellFinger::Phase phase, int id, const eng::Point& at) { touch(phase, id, at); })
{
}

Shell::~Shell() = default;

void Shell::addCommand(const ShellScript::Command& command)
{
    std::lock_guard<std::mutex> lock(commandsMutex_);
    commands_.add(command);
}

bool Shell::launch()
{
    eng::FileUtils& files = eng::FileUtils::getInstance();
    if (!options_.resources.empty())
        files.setResourceRoot(options_.resources);
    // Absolute, since the game searches the writable directory before the packaged files and
    // the engine joins relative search paths to the resource root.
    if (!options_.writable.empty())
        files.setWritablePath(std::filesystem::absolute(options_.writable).string());
    std::printf("shell: frame %gx%g, resources %s, writable %s\n", options_.frame.width, options_.frame.height,
                files.resourceRoot().c_str(), files.getWritablePath().c_str());

    // Before the game starts, so it never reads another time.
    if (options_.fastClock)
        eng::Clock::setCurrent(&fastClock_);
    // What the phone does as it starts: Java loads the library, whose load hook takes the VM,
    // and the renderer initialises the game once its drawing surface exists.
    // The game loads its first sheets as it launches, before the display opens; a drawn
    // game reads each picture once, for its size and its pixels.
    if (options_.renderer != Renderer::Headless)
        eng::Texture2D::keepFileDataForDecoding(true);
    java_ = std::make_unique<DesktopJavaSide>();
    java_->setPayment(options_.payment);
    Java_com_veltro_zr_ZRRenderer_nativeInit(nullptr, nullptr, static_cast<jint>(options_.frame.width),
                                             static_cast<jint>(options_.frame.height));
    // The init call gives no result that is looked at here; a missing application object is the
    // sign that the launch failed.
    if (!ZRApplication::sharedApplication()) {
        std::fprintf(stderr, "shell: the game did not launch\n");
        return false;
    }
    if (options_.renderer != Renderer::Headless) {
        const auto surface =
            options_.renderer == Renderer::Window ? ShellDisplay::Surface::Window : ShellDisplay::Surface::Offscreen;
        display_ = ShellDisplay::open(surface, options_.frame, *eng::Director::getInstance());
        if (!display_) {
            std::fprintf(stderr, "shell: the renderer could not start\n");
            return false;
        }
        // A drawn game is heard too; headless, the audio engine only keeps its log. Without a
        // sound device the game plays silent.
        eng::AudioEngine::getInstance().setBackend(eng::SdlAudioBackend::open());
    }
    // The error_code overload turns a failure into a message and exit code 1 instead of an
    // exception. A directory that already exists is no error.
    if (!options_.screenshotDirectory.empty()) {
        std::error_code error;
        std::filesystem::create_directories(options_.screenshotDirectory, error);
        if (error) {
            std::fprintf(stderr, "shell: cannot make the screenshot directory %s: %s\n",
                         options_.screenshotDirectory.c_str(), error.message().c_str());
            return false;
        }
    }
    if (options_.checkLayout)
        layout_ = std::make_unique<LayoutCheck>(VisibleArea::getVisibleRect());
    // Reports what the launch itself brought up, before the first frame is stepped.
    report();
    return true;
}

int Shell::run()
{
    if (!launch())
        return 1;
    eng::Director* director = eng::Director::getInstance();
    using Clock = std::chrono::steady_clock;
    // The cast cuts 1/60 s down to whole clock ticks: with nanosecond ticks that is 16,666,666 ns,
    // and a twentieth of it, 833,333 ns, for a Quick frame.
    const auto interval = std::chrono::duration_cast<Clock::duration>(std::chrono::duration<double>(FrameSeconds));
    auto nextFrame = Clock::now();
    while (!quit_ && !director->isEnded()) {
        if (options_.frames && director->getTotalFrames() >= options_.frames)
            break;
        // A held turn steps no frame and feeds no command. Moving nextFrame along keeps the loop
        // from making up the held time afterwards with a burst of frames that do not sleep.
        if (holdsForReply()) {
            std::this_thread::sleep_for(ReplyHoldPoll);
            nextFrame = Clock::now();
            continue;
        }
        if (!feedCommands())
            break;
        // Taken before frame(), which counts waitFrames_ down: the last frame of a wait enters
        // with 1 and leaves with 0, and must still run at the wait's pace.
        const Pace pace = framePace();
        frame();
        checkAwaited();
        if (pace == Pace::Free) {
            nextFrame = Clock::now();
        } else {
            // The deadline grows from the previous one, not from now, so a frame that takes 20 ms
            // shortens the next sleep and the average rate holds. A deadline already past makes
            // sleep_until return at once.
            nextFrame += pace == Pace::Quick ? interval / QuickPaceFactor : interval;
            std::this_thread::sleep_until(nextFrame);
        }
    }
    captureLastFrame();
    std::printf("shell: stopped after %lu frames%s\n", director->getTotalFrames(),
                director->isEnded() ? " (the game ended)" : "");
    shutDown();
    return failed_ ? 1 : 0;
}

// One turn of the game. Input, Java events and the clock come before the step so that the step
// sees them; the look and the report come after it but before show(), so that a path they queue is
// written with this very frame.
void Shell::frame()
{
    eng::Director* director = eng::Director::getInstance();
    finger_.move();
    takeMouse();
    java_->runQueuedEvents();
    if (options_.fastClock)
        fastClock_.advance(FrameSeconds);
    // A counted run gives the director the same 1/60 s each time, however long the frame really
    // took.
    if (options_.frames)
        director->stepFrame(static_cast<float>(FrameSeconds));
    else
        director->mainLoop();
    // Counted down after the step, so a wait of 3 lets exactly three frames run before
    // feedCommands() takes another command.
    if (waitFrames_ > 0)
        --waitFrames_;
    takePendingLook(false);
    report();
    show();
}

bool Shell::feedCommands()
{
    // Commands that take no time run one after another within the same turn; the first one that
    // sets a mark ends the loop.
    while (!quit_ && waitFrames_ == 0 && !finger_.isDown() && !awaited_
           && std::chrono::steady_clock::now() >= pauseEnd_) {
        ShellScript::Command command;
        {
            // The lock covers only the look and the take. execute() runs without it, so a thread
            // adding commands is not kept waiting while the game works on one.
            std::lock_guard<std::mutex> lock(commandsMutex_);
            // An empty queue is not the end: frames go on and later commands are still taken,
            // until a quit, the game's end or the frame count.
            if (commands_.empty())
                return true;
            command = commands_.take();
        }
        if (!execute(command))
            return false;
    }
    // Not simply true: an until with a bound of 0 seconds can give up inside execute(), which sets
    // quit_ but still returns true.
    return !quit_;
}

bool Shell::execute(const ShellScript::Command& command)
{
    ZRApplication* application = ZRApplication::sharedApplication();
    // What the player does next acts on the screen as it stands: it is looked at first.
    if (command.kind != ShellScript::Kind::Wait && command.kind != ShellScript::Kind::Pause)
        takePendingLook(true);
    switch (command.kind) {
    case ShellScript::Kind::Tap:
    case ShellScript::Kind::Drag:
    case ShellScript::Kind::Hold:
        checkLayout("touch at " + std::to_string(static_cast<int>(command.from.x)) + ","
                    + std::to_string(static_cast<int>(command.from.y)));
        finger_.press(command);
        break;
    case ShellScript::Kind::Background:
        std::printf("shell: background\n");
        application->applicationDidEnterBackground();
        break;
    case ShellScript::Kind::Foreground:
        std::printf("shell: foreground\n");
        application->applicationWillEnterForeground();
        break;
    case ShellScript::Kind::Login:
        // The Java side's sign-in finished; it reports so on the GL thread.
        std::printf("shell: platform sign-in done\n");
        Java_com_veltro_zr_ZRNative_startLogin(nullptr, nullptr);
        break;
    case ShellScript::Kind::Wait:
        // A wait is counted in frames, so the fast clock can hurry it. The pause below is measured
        // on the wall clock and lasts its full time in either mode, with frames running on
        // meanwhile.
        waitFrames_ = ShellFinger::framesFor(command.seconds);
        break;
    case ShellScript::Kind::Pause:
        pauseEnd_ = std::chrono::steady_clock::now()
            + std::chrono::duration_cast<std::chrono::steady_clock::duration>(std::chrono::duration<double>(command.seconds));
        break;
    case ShellScript::Kind::Screenshot:
        checkLayout("screenshot " + command.path);
        if (!display_) {
            // A layout check looks at the screen without drawing it.
            if (!layout_)
                std::fprintf(stderr, "shell: no screenshot of a headless run (use --offscreen or --window)\n");
        } else if (std::filesystem::path(command.path).is_absolute() || !options_.screenshotDirectory.empty()) {
            // Only queued here; the picture shows the screen after the next frame. If a quit
            // follows directly, captureLastFrame() still writes it, unless the director has ended.
            capturePaths_.push_back(screenshotPath(command.path));
        } else {
            std::printf("shell: screenshot %s left out: no --screenshots directory\n", command.path.c_str());
        }
        break;
    case ShellScript::Kind::Type:
        typeText(command.text);
        break;
    case ShellScript::Kind::Enter:
        if (eng::Keyboard::getInstance().isOpen()) {
            std::printf("shell: return key\n");
            eng::Keyboard::getInstance().pressReturn();
        } else {
            std::fprintf(stderr, "shell: no edit box has the keyboard; no return key\n");
        }
        break;
    case ShellScript::Kind::Until:
        awaited_ = std::make_unique<ShellAwait>(command, eng::Director::getInstance()->getTotalFrames());
        // Checked at once, so an until that already holds costs no frame and the next command can
        // follow in the same turn.
        checkAwaited();
        break;
    case ShellScript::Kind::Raid:
        std::printf("shell: raid on a random opponent\n");
        eng::NotificationCenter::getInstance().postNotification("NOTIFICATION_TAG_NAVI_ATTACK_USER");
        break;
    case ShellScript::Kind::Replay: {
        std::printf("shell: replay of battle %d\n", command.warId);
        RevengeWarInfo battle;
        battle.revengeWarId = command.warId;
        eng::NotificationCenter::getInstance().postNotification("NOTIFICATION_TAG_UI_MESSAGE_REPLAY_WAR",
                                                                battle.createDictionary());
        break;
    }
    case ShellScript::Kind::ClanWar:
        std::printf("shell: clan-war %s\n", command.clanWarEntry ? "entry" : "index");
        if (command.clanWarEntry)
            ShellClanWarStep::requestEntry();
        else
            ShellClanWarStep::requestIndex();
        break;
    case ShellScript::Kind::Player:
        // At once: scripts/run asks the game server for its side while the script pauses.
        std::printf("player: %s\n", ShellPlayerReport::describe().c_str());
        // Output to a pipe is buffered in blocks, so without the flush the line could stay unseen
        // while the script pauses for it.
        std::fflush(stdout);
        break;
    case ShellScript::Kind::Quit:
        checkLayout("quit");
        // Returning false leaves the loop in run() before another frame is stepped; failed_ stays
        // as it was, so a plain quit gives exit code 0.
        quit_ = true;
        return false;
    }
    return true;
}

void Shell::typeText(const std::string& text)
{
    eng::Keyboard& keyboard = eng::Keyboard::getInstance();
    if (!keyboard.isOpen()) {
        std::fprintf(stderr, "shell: no edit box has the keyboard; nothing typed\n");
        return;
    }
    // The count only: the box may hold a password.
    std::printf("shell: typed %zu bytes\n", text.size());
    keyboard.typeText(text);
}

// Called when the until is taken up and again after each frame.
void Shell::checkAwaited()
{
    if (!awaited_)
        return;
    const unsigned long frame = eng::Director::getInstance()->getTotalFrames();
    // Tested before the expiry, so a condition met on the very frame the bound runs out still
    // counts as reached.
    if (awaited_->holds(steps_, frame)) {
        std::printf("[%7.3fs] reached: %s\n", frame * StepReporter::FrameSeconds, awaited_->describe().c_str());
        // Comes before the reset, since the text is taken from the object the reset destroys.
        lookAtScreen(awaited_->describe());
        awaited_.reset();
    } else if (awaited_->hasExpired(frame)) {
        std::fprintf(stderr, "shell: gave up waiting for %s; stopping\n", awaited_->describe().c_str());
        awaited_.reset();
        failed_ = true;
        quit_ = true;
    }
}

void Shell::lookAtScreen(const std::string& moment)
{
    // With neither a layout check nor a place for pictures there would be nothing to do once the
    // look came due.
    if (!layout_ && (!display_ || options_.screenshotDirectory.empty()))
        return;
    lookPending_ = true;
    lookMoment_ = moment;
    // An until reached at frame 100 is looked at from frame 130 on. A look still pending is not
    // overwritten by a second until, because execute() takes it before starting any command but a
    // wait or a pause.
    lookFrame_ = eng::Director::getInstance()->getTotalFrames() + LookFrames;
}

void Shell::takePendingLook(bool now)
{
    if (!lookPending_ || (!now && eng::Director::getInstance()->getTotalFrames() < lookFrame_))
        return;
    lookPending_ = false;
    checkLayout(lookMoment_);
    // Each screen a script waits for goes on the run's sheet of screenshots.
    if (display_ && !options_.screenshotDirectory.empty())
        capturePaths_.push_back(nextScreenshotPath("at-", lookMoment_));
}

void Shell::checkLayout(const std::string& moment)
{
    const eng::Scene* scene = eng::Director::getInstance()->getRunningScene();
    if (!layout_ || !scene)
        return;
    for (const LayoutCheck::Finding& finding : layout_->inspect(*scene)) {
        // insert() reports true only for a key not met before. The key leaves out the detail and
        // the moment, so the same finding with another detail later in the run is not printed
        // again.
        if (layoutFindings_.insert(finding.key()).second)
            std::printf("layout: %s | %s (at %s)\n", finding.key().c_str(), finding.detail.c_str(), moment.c_str());
    }
}

// True while the loop should stand still. The start is kept once the limit has passed: after 10 s
// without a reply this gives false and frames run again, and a new hold can begin only after a
// call that finds no reply awaited.
bool Shell::holdsForReply()
{
    if (!options_.fastClock || !ZRNetworkService::getInstance()->awaitsReply()) {
        holdStart_.reset();
        return false;
    }
    const auto now = std::chrono::steady_clock::now();
    if (!holdStart_)
        holdStart_ = now;
    return now - *holdStart_ < ReplyHoldLimit;
}

// The order of the tests matters: a frame count wins over everything, and a wait or a moving
// finger wins over an until.
Shell::Pace Shell::framePace() const
{
    if (options_.frames)
        return Pace::Free;
    if (!options_.fastClock)
        return Pace::Real;
    if (waitFrames_ > 0 || finger_.isDown())
        return Pace::Free;
    return awaited_ ? Pace::Quick : Pace::Real;
}

void Shell::takeMouse()
{
    if (!display_)
        return;
    std::vector<ShellDisplay::Pointer> pointers;
    // No return on a closed window: the pointers handed over with the close are still passed on,
    // and the frame under way is finished before run() sees quit_.
    if (!display_->takePointers(pointers)) {
        std::printf("shell: the window was closed\n");
        quit_ = true;
    }
    for (const ShellDisplay::Pointer& pointer : pointers) {
        if (pointer.phase == ShellDisplay::Pointer::Phase::Down)
            touch(ShellFinger::Phase::Began, MouseTouchId, pointer.at);
        else if (pointer.phase == ShellDisplay::Pointer::Phase::Move)
            touch(ShellFinger::Phase::Moved, MouseTouchId, pointer.at);
        else
            touch(ShellFinger::Phase::Ended, MouseTouchId, pointer.at);
    }
}

// Script finger and mouse both end here. They give points in frame coordinates, while the game's
// touch handling gets design coordinates, so each point is converted first.
void Shell::touch(ShellFinger::Phase phase, int id, const eng::Point& framePoint)
{
    eng::Director* director = eng::Director::getInstance();
    const eng::Point design = director->convertFrameToDesign(framePoint);
    eng::TouchDispatcher& touches = director->getTouchDispatcher();
    if (phase == ShellFinger::Phase::Began) {
        std::printf("shell: touch %d at (%g, %g), design (%.1f, %.1f)\n", id, framePoint.x, framePoint.y, design.x,
                    design.y);
        touches.touchesBegan({id}, {design});
    } else if (phase == ShellFinger::Phase::Moved) {
        touches.touchesMoved({id}, {design});
    } else {
        touches.touchesEnded({id}, {design});
    }
}

void Shell::report()
{
    steps_.report();
    // Equality rather than "at least", so that a scene staying on screen does not queue another
    // picture with each further report.
    if (steps_.reportsOnScene() == SettleFrames && !options_.screenshotDirectory.empty())
        capturePaths_.push_back(nextScreenshotPath("", steps_.sceneName()));
}

void Shell::show()
{
    if (!display_)
        return;
    const float dt = static_cast<float>(FrameSeconds);
    if (capturePaths_.empty()) {
        display_->show(dt);
        return;
    }
    // One frame may be asked for twice (by the script and by a settled scene).
    const std::string& first = capturePaths_.front();
    // The frame is drawn and captured once, into the first path; the others are file copies of it.
    // Three queued paths make one capture and two copies.
    if (display_->showAndCapture(dt, first)) {
        std::printf("shell: screenshot %s\n", first.c_str());
        for (std::size_t index = 1; index < capturePaths_.size(); ++index) {
            std::error_code error;
            std::filesystem::copy_file(first, capturePaths_[index], std::filesystem::copy_options::overwrite_existing,
                                       error);
            if (error)
                std::fprintf(stderr, "shell: cannot write the screenshot %s: %s\n", capturePaths_[index].c_str(),
                             error.message().c_str());
            else
                std::printf("shell: screenshot %s\n", capturePaths_[index].c_str());
        }
    } else {
        std::fprintf(stderr, "shell: cannot write the screenshot %s\n", first.c_str());
    }
    // Cleared after a failure too, so a path that cannot be written is not tried again on each
    // frame. `first` refers into this list, which therefore must not change before this point.
    capturePaths_.clear();
}

void Shell::captureLastFrame()
{
    // A director that has ended is not stepped again, so such a run gets no last picture.
    eng::Director* director = eng::Director::getInstance();
    if (!display_ || director->isEnded())
        return;
    if (!options_.screenshotDirectory.empty())
        capturePaths_.push_back(nextScreenshotPath("end-", steps_.sceneName()));
    if (capturePaths_.empty())
        return;
    // The last frame shown is gone with its swap: walk and draw one more.
    director->stepFrame(static_cast<float>(FrameSeconds));
    show();
}

std::string Shell::nextScreenshotPath(const std::string& label, const std::string& subject)
{
    // "eng::Scene" becomes "eng-Scene": a file name without separators.
    std::string name;
    // Each run of other characters becomes one dash, and none is put at the front. As the third
    // screenshot, label "at-" with subject "node ZRBattleEndLayer" gives
    // "03-at-node-ZRBattleEndLayer.png".
    for (const char c : subject) {
        // The cast is needed because isalnum is undefined for negative values, which a plain char
        // can hold for bytes outside ASCII.
        if (std::isalnum(static_cast<unsigned char>(c)) || c == '_')
            name += c;
        else if (!name.empty() && name.back() != '-')
            name += '-';
    }
    char order[16];
    std::snprintf(order, sizeof order, "%02d-", ++screenshotsTaken_);
    return (std::filesystem::path(options_.screenshotDirectory) / (order + label + name + ".png")).string();
}

std::string Shell::screenshotPath(const std::string& path)
{
    // A script's own names go with the run's other screenshots, numbered in the same order.
    if (std::filesystem::path(path).is_absolute())
        return path;
    char order[16];
    // Raises the counter shared with nextScreenshotPath(): "menu.png" as the fourth picture
    // becomes "04-menu.png". An absolute path has returned above and uses up no number.
    std::snprintf(order, sizeof order, "%02d-", ++screenshotsTaken_);
    return (std::filesystem::path(options_.screenshotDirectory) / (order + path)).string();
}

void Shell::shutDown()
{
    // The display draws for the director: it goes first, with the sound device.
    eng::AudioEngine::getInstance().setBackend(nullptr);
    display_.reset();
    // Fetched here but released only after the link is closed and the director is gone.
    ZRApplication* application = ZRApplication::sharedApplication();
    ZRApplication::dropActivities();
    // The link's thread wakes the director's scheduler with each reply: it closes first, once
    // the requests of a script's last taps are out to the server.
    ZRNetworkService* link = ZRNetworkService::getInstance();
    link->flushRequests(std::chrono::milliseconds(ShutdownFlushMilliseconds));
    link->disconnectServer();
    eng::Director::resetInstance();
    if (application)
        application->release();
    // Drained after the release, so objects parked in the pool during the teardown go while java_
    // still exists.
    eng::AutoreleasePool::current().drain();
    java_.reset();
    // fastClock_ is a member of this shell, so the engine must let go of it before the shell is
    // destroyed.
    if (options_.fastClock)
        eng::Clock::setCurrent(nullptr);
}
