/*
 * Starts a Java VM inside the process, has Java load the game's library and drives the game
 * through its Java classes, frame by frame. The run method takes the start steps in a fixed order,
 * then repeats three things: pass on waiting commands, run one frame, check the awaited condition.
 * Commands enter through addCommand under a mutex, since their reader may be on another thread;
 * the JNI calls stay on the thread that started the VM, because env_ is valid only there. After
 * Java calls, javaSucceeded looks for an exception, and a failure it finds ends up in the exit
 * status.
 */
#include "JavaLauncher.h"

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <memory>
#include <system_error>
#include <thread>
#include <vector>

#include "ShellOptions.h"

// The VM raises SIGSEGV on purpose (null checks, safepoints) and handles it itself, so the
// address sanitizer must leave that signal to it. What the VM and its libraries keep until
// exit (held from the Java heap, which the leak checker cannot see into) is theirs.
extern "C" const char* __asan_default_options()
{
    // The sanitizer's runtime finds this function by its name and calls it while starting, before
    // main, so it must keep C linkage and need nothing that is set up later. The first option
    // stops the sanitizer from taking the signal, the second lets the VM install its own handler.
    return "handle_segv=0:allow_user_segv_handler=1";
}

extern "C" const char* __lsan_default_suppressions()
{
    // Each line matches by name anywhere in a leak's allocation stack, so a leak of the shell's
    // own that was allocated through one of these libraries is hidden as well.
    return "leak:libjvm.so\nleak:libjava.so\nleak:libzip.so\nleak:libz.so\n";
}

namespace {

// NewStringUTF takes Java's modified UTF-8: plain UTF-8 without zero bytes and without
// four-byte sequences. Anything else would reach the VM as undefined input.
bool isJavaUtf8(const std::string& text)
{
    // Reads one character per turn. An é is C3 A9: the lead gives length 2 and A9 has the top bits
    // 10, so it passes. An emoji starts with F0 and falls to the last branch. The leads C0 and C1
    // are refused as overlong spellings. Empty text passes.
    for (std::size_t i = 0; i < text.size();) {
        const auto lead = static_cast<unsigned char>(text[i]);
        std::size_t length = 0;
        if (lead >= 0x01 && lead < 0x80)
            length = 1;
        else if ((lead & 0xE0) == 0xC0 && lead >= 0xC2)
            length = 2;
        else if ((lead & 0xF0) == 0xE0)
            length = 3;
        else
            return false;
        // Tested before the loop below reads the following bytes: a C3 as the last byte needs one
        // more than there is and is refused here.
        if (i + length > text.size())
            return false;
        for (std::size_t next = 1; next < length; ++next) {
            if ((static_cast<unsigned char>(text[i + next]) & 0xC0) != 0x80)
                return false;
        }
        i += length;
    }
    return true;
}

} // namespace

// The finger's phases are turned into method ids when the callback runs, not here, so java_ may
// still be unfilled now; findMethods fills it before the first frame. The callback holds this, so
// the launcher must stay at one address.
JavaLauncher::JavaLauncher(const Options& options)
    : options_(options), finger_([this](ShellFinger::Phase phase, int id, const eng::Point& at) {
          touch(phase == ShellFinger::Phase::Began   ? java_.touchesBegin
                : phase == ShellFinger::Phase::Moved ? java_.touchesMove
                                                     : java_.touchesEnd,
                id, at);
      })
{
}

// The VM stays up until the process ends: the game's own threads may still be attached to
// it, and destroying it would wait for them.
JavaLauncher::~JavaLauncher() = default;

// Commands may come in before the VM is up; they wait in commands_ until feedCommands takes them.
void JavaLauncher::addCommand(const ShellScript::Command& command)
{
    std::lock_guard<std::mutex> lock(commandsMutex_);
    commands_.add(command);
}

int JavaLauncher::run()
{
    // Each step needs what the one before left behind: the environment, the loaded library, the
    // method ids. The first failure ends the run before any frame.
    if (!startVm() || !loadGame() || !findMethods() || !launch())
        return 1;
    using Clock = std::chrono::steady_clock;
    const auto interval = std::chrono::duration_cast<Clock::duration>(std::chrono::duration<double>(FrameSeconds));
    auto nextFrame = Clock::now();
    bool ended = false;
    while (!quit_) {
        // A frame count of 0 means no limit. A set count also drops the sleeping below, so such a
        // run goes as fast as the machine allows.
        if (options_.frames && framesRun_ >= options_.frames)
            break;
        if (!feedCommands())
            break;
        if (!frame()) {
            ended = true;
            break;
        }
        // Checked right after the frame that may have met the condition, so the commands behind it
        // can go on in the next turn.
        checkAwaited();
        if (!options_.frames) {
            // Counted from the last deadline, not from now, so delays do not add up. With a 20 ms
            // interval, a second frame that runs from 20 to 45 ms gets no sleep, and the third
            // still aims for 60.
            nextFrame += interval;
            std::this_thread::sleep_until(nextFrame);
        }
    }
    std::printf("shell: stopped after %lu frames%s\n", framesRun_,
                javaFailed_ ? " (Java failed)" : ended ? " (the game ended)" : "");
    // A game that ends by itself counts as success; a Java exception or an awaited condition that
    // ran out gives 1.
    return javaFailed_ || gaveUp_ ? 1 : 0;
}

bool JavaLauncher::startVm()
{
    std::string classPathOption = "-Djava.class.path=" + options_.classPath;
    // The Java side's payment screen reads how to end from these properties.
    std::string paymentOption = std::string("-Dzr.payment=") + (options_.payment.complete ? "complete" : "cancel");
    std::string controlOption = "-Dzr.payment.control=" + std::to_string(options_.payment.controlPort);
    // -Xrs: the VM leaves the terminal's interrupt to the process, which then simply ends.
    std::string optionTexts[] = {classPathOption, paymentOption, controlOption, "-Xrs", "-XX:+UseSerialGC",
                                 "-XX:-UsePerfData"};
    std::vector<JavaVMOption> vmOptions;
    // By reference, because JavaVMOption keeps only a bare pointer: the characters belong to
    // optionTexts, which must stay in place until JNI_CreateJavaVM returns.
    for (std::string& text : optionTexts)
        vmOptions.push_back(JavaVMOption{text.data(), nullptr});
    JavaVMInitArgs arguments{};
    arguments.version = JNI_VERSION_1_8;
    arguments.nOptions = static_cast<jint>(vmOptions.size());
    arguments.options = vmOptions.data();
    // An option the VM does not know makes the start fail instead of being passed over.
    arguments.ignoreUnrecognized = JNI_FALSE;
    void* env = nullptr;
    if (JNI_CreateJavaVM(&vm_, &env, &arguments) != JNI_OK) {
        std::fprintf(stderr, "shell: the Java VM did not start\n");
        return false;
    }
    env_ = static_cast<JNIEnv*>(env);
    return true;
}

bool JavaLauncher::loadGame()
{
    if (!isJavaUtf8(options_.gameLibrary)) {
        std::fprintf(stderr, "shell: the game library's path is not text Java can take\n");
        return false;
    }
    jclass loader = env_->FindClass("com/veltro/zr/desktop/JavaLauncher");
    jmethodID load = loader ? env_->GetStaticMethodID(loader, "loadGameLibrary", "(Ljava/lang/String;)V") : nullptr;
    // javaSucceeded comes first so that the exception of a failed lookup is printed and cleared
    // even when load is null.
    if (!javaSucceeded("finding the library loader") || !load)
        return false;
    jstring path = env_->NewStringUTF(options_.gameLibrary.c_str());
    // A null path means NewStringUTF failed with an exception pending, and no method may be called
    // then. DeleteLocalRef is still allowed in that state and takes null, so the check after it
    // reports the failure.
    if (path)
        env_->CallStaticVoidMethod(loader, load, path);
    env_->DeleteLocalRef(path);
    env_->DeleteLocalRef(loader);
    if (!javaSucceeded("loading the game library"))
        return false;
    std::printf("shell: Java loaded %s\n", options_.gameLibrary.c_str());
    return true;
}

bool JavaLauncher::findMethods()
{
    jclass renderer = env_->FindClass("com/veltro/zr/ZRRenderer");
    jclass natives = renderer ? env_->FindClass("com/veltro/zr/ZRNative") : nullptr;
    if (!javaSucceeded("finding the game's Java classes") || !renderer || !natives)
        return false;
    // Local references last only for a while, but the classes are used in every frame. The global
    // ones also keep the classes loaded, without which the method ids would lose their validity.
    java_.renderer = static_cast<jclass>(env_->NewGlobalRef(renderer));
    java_.natives = static_cast<jclass>(env_->NewGlobalRef(natives));
    env_->DeleteLocalRef(renderer);
    env_->DeleteLocalRef(natives);
    struct Lookup {
        jclass type;
        const char* name;
        const char* signature;
        jmethodID* id;
    };
    // The rows copy java_.renderer and java_.natives as they stand now, so the global references
    // must be made first. Name and signature must both match the Java declaration; (IFF)V is an
    // int and two floats without a result.
    const Lookup lookups[] = {
        {java_.renderer, "nativeSetPaths", "(Ljava/lang/String;Ljava/lang/String;)V", &java_.setPaths},
        {java_.renderer, "nativeInit", "(II)V", &java_.init},
        {java_.renderer, "runQueuedEvents", "()V", &java_.runQueuedEvents},
        {java_.renderer, "nativeRender", "()Z", &java_.render},
        {java_.renderer, "nativeStepFrame", "(F)Z", &java_.stepFrame},
        {java_.renderer, "nativeTouchesBegin", "(IFF)V", &java_.touchesBegin},
        {java_.renderer, "nativeTouchesMove", "(IFF)V", &java_.touchesMove},
        {java_.renderer, "nativeTouchesEnd", "(IFF)V", &java_.touchesEnd},
        {java_.renderer, "nativeOnPause", "()V", &java_.onPause},
        {java_.renderer, "nativeOnResume", "()V", &java_.onResume},
        {java_.natives, "startLogin", "()V", &java_.startLogin},
    };
    for (const Lookup& lookup : lookups) {
        *lookup.id = env_->GetStaticMethodID(lookup.type, lookup.name, lookup.signature);
        // The first method that is missing ends the start, with its name in the message.
        if (!javaSucceeded(lookup.name) || !*lookup.id)
            return false;
    }
    return true;
}

bool JavaLauncher::launch()
{
    if (!isJavaUtf8(options_.resources) || !isJavaUtf8(options_.writable)) {
        std::fprintf(stderr, "shell: the resource or writable path is not text Java can take\n");
        return false;
    }
    std::printf("shell: Java mode, frame %gx%g, resources %s, writable %s\n", options_.frame.width,
                options_.frame.height, options_.resources.empty() ? "(default)" : options_.resources.c_str(),
                options_.writable.empty() ? "(default)" : options_.writable.c_str());
    jstring resources = env_->NewStringUTF(options_.resources.c_str());
    // Made only if the first string was, since a failed NewStringUTF leaves an exception pending.
    // The method is called only when both exist.
    jstring writable = resources ? env_->NewStringUTF(options_.writable.c_str()) : nullptr;
    if (writable)
        env_->CallStaticVoidMethod(java_.renderer, java_.setPaths, resources, writable);
    env_->DeleteLocalRef(resources);
    env_->DeleteLocalRef(writable);
    if (!javaSucceeded("setting the game's paths"))
        return false;
    // What the phone's renderer does once its drawing surface exists.
    env_->CallStaticVoidMethod(java_.renderer, java_.init, static_cast<jint>(options_.frame.width),
                               static_cast<jint>(options_.frame.height));
    if (!javaSucceeded("initialising the renderer"))
        return false;
    steps_.report();
    return true;
}

bool JavaLauncher::frame()
{
    // The finger moves and Java's queued events run before the game's own step, so this frame
    // already sees both.
    finger_.move();
    env_->CallStaticVoidMethod(java_.renderer, java_.runQueuedEvents);
    if (!javaSucceeded("running Java's queued events"))
        return false;
    // With a frame count the game is told that each frame lasts FrameSeconds, whatever time it
    // really took. Without one, nativeRender gets no step and the sleeping in run sets the pace.
    const jboolean running = options_.frames
        ? env_->CallStaticBooleanMethod(java_.renderer, java_.stepFrame, static_cast<jfloat>(FrameSeconds))
        : env_->CallStaticBooleanMethod(java_.renderer, java_.render);
    if (!javaSucceeded("running a frame"))
        return false;
    ++framesRun_;
    // Counted down only after a completed frame: a wait of 3 frames goes to 2, 1 and 0, so exactly
    // three frames run before the next command.
    if (waitFrames_ > 0)
        --waitFrames_;
    steps_.report();
    return running == JNI_TRUE;
}

// Passes on commands until one takes time: a wait, a finger still down or an awaited condition
// holds back the rest. Background followed by foreground therefore both run before the next frame.
// An empty queue is no reason to stop, as more commands may still arrive.
bool JavaLauncher::feedCommands()
{
    while (!quit_ && waitFrames_ == 0 && !finger_.isDown() && !awaited_) {
        ShellScript::Command command;
        {
            // Held only while taking the command, not while executing it, so a slow call into Java
            // does not block addCommand.
            std::lock_guard<std::mutex> lock(commandsMutex_);
            if (commands_.empty())
                return true;
            command = commands_.take();
        }
        if (!execute(command))
            return false;
    }
    return !quit_ && !javaFailed_;
}

// False stops the shell: for quit, or when Java threw. A command this mode cannot carry out only
// prints a message, and the run goes on.
bool JavaLauncher::execute(const ShellScript::Command& command)
{
    switch (command.kind) {
    case ShellScript::Kind::Tap:
    case ShellScript::Kind::Drag:
    case ShellScript::Kind::Hold:
        finger_.press(command);
        break;
    case ShellScript::Kind::Background:
        std::printf("shell: background\n");
        env_->CallStaticVoidMethod(java_.renderer, java_.onPause);
        break;
    case ShellScript::Kind::Foreground:
        std::printf("shell: foreground\n");
        env_->CallStaticVoidMethod(java_.renderer, java_.onResume);
        break;
    case ShellScript::Kind::Login:
        // The Java side's sign-in finished; it reports so on the GL thread.
        std::printf("shell: platform sign-in done\n");
        env_->CallStaticVoidMethod(java_.natives, java_.startLogin);
        break;
    case ShellScript::Kind::Wait:
    // The Java mode's frames keep the real pace: a pause is a wait.
    case ShellScript::Kind::Pause:
        waitFrames_ = ShellFinger::framesFor(command.seconds);
        break;
    case ShellScript::Kind::Screenshot:
        std::fprintf(stderr, "shell: no screenshot in the Java mode, which draws nothing (use --no-java)\n");
        break;
    case ShellScript::Kind::Until:
        // The current frame number goes in as the starting point. The check right after it lets a
        // condition that already holds pass without costing a frame.
        awaited_ = std::make_unique<ShellAwait>(command, framesRun_);
        checkAwaited();
        break;
    case ShellScript::Kind::Type:
    case ShellScript::Kind::Enter:
    case ShellScript::Kind::Raid:
    case ShellScript::Kind::Replay:
    case ShellScript::Kind::ClanWar:
    case ShellScript::Kind::Player:
        std::fprintf(stderr, "shell: type, enter, raid, replay, clanwar and player are in the direct mode only (use --no-java)\n");
        break;
    case ShellScript::Kind::Quit:
        // Neither failure flag is set, so quitting by command does not by itself make the exit
        // status 1.
        quit_ = true;
        return false;
    }
    return javaSucceeded("passing a command to the game");
}

void JavaLauncher::checkAwaited()
{
    if (!awaited_)
        return;
    // Asked before the expiry, so a condition met in the last frame allowed still counts as
    // reached.
    if (awaited_->holds(steps_, framesRun_)) {
        std::printf("[%7.3fs] reached: %s\n", framesRun_ * StepReporter::FrameSeconds, awaited_->describe().c_str());
        awaited_.reset();
    } else if (awaited_->hasExpired(framesRun_)) {
        std::fprintf(stderr, "shell: gave up waiting for %s; stopping\n", awaited_->describe().c_str());
        awaited_.reset();
        gaveUp_ = true;
        quit_ = true;
    }
}

// The phase is one of the three touch method ids; they share one signature, so one call serves
// them all.
void JavaLauncher::touch(jmethodID phase, int id, const eng::Point& framePoint)
{
    if (phase == java_.touchesBegin)
        std::printf("shell: touch %d at (%g, %g)\n", id, framePoint.x, framePoint.y);
    env_->CallStaticVoidMethod(java_.renderer, phase, static_cast<jint>(id), static_cast<jfloat>(framePoint.x),
                               static_cast<jfloat>(framePoint.y));
    javaSucceeded("passing a touch to the game");
}

// Call it after JNI calls that can throw and before the next ones: with an exception pending, JNI
// allows little more than clearing it and releasing references. It clears the exception but leaves
// javaFailed_ set for the rest of the run. The text given is printed after "while".
bool JavaLauncher::javaSucceeded(const char* during)
{
    if (!env_->ExceptionCheck())
        return true;
    std::fprintf(stderr, "shell: Java failed while %s:\n", during);
    env_->ExceptionDescribe();
    env_->ExceptionClear();
    javaFailed_ = true;
    return false;
}

namespace {

void usage()
{
    std::fprintf(stderr,
                 "usage: zr_host --java [--frame WxH] [--frames N] [--script FILE] [--resources DIR] [--writable DIR]\n"
                 "                      [--payment cancel|complete] [--payment-control PORT]\n"
                 "  the game's library is loaded by Java and driven through its Java classes; nothing is drawn\n"
                 "  (the other options are zr_host's; --offscreen, --window and --screenshots need --no-java)\n");
}

// The game refuses paths that are not absolute; the person gave them from here.
std::string absolutePath(const char* path)
{
    std::error_code error;
    // The path need not exist, and the dots are folded as text only: from /home/me, ../maps/./a
    // becomes /home/maps/a. If the current directory cannot be found, the path stays as given.
    const std::filesystem::path absolute = std::filesystem::absolute(path, error);
    return error ? std::string(path) : absolute.lexically_normal().string();
}

bool parseArguments(int argc, char** argv, JavaLauncher::Options& options, std::string& script)
{
    const ShellOptions::SharedValues shared{options.frame, options.frames, script, options.resources, options.writable,
                                               options.payment};
    for (int i = 1; i < argc; ++i) {
        const char* option = argv[i];
        const char* value = i + 1 < argc ? argv[i + 1] : nullptr;
        if (!std::strcmp(option, "--help") || !std::strcmp(option, "-h"))
            return false;
        // Takes no value, so it is handled before the test for one.
        if (!std::strcmp(option, "--java"))
            continue;
        if (!value) {
            std::fprintf(stderr, "zr_host: %s needs a value or is not one of the Java mode's options\n", option);
            return false;
        }
        // Steps over the value: in "--java --frames 60" the second option takes the 60, and the
        // loop goes on behind it.
        ++i;
        const ShellOptions::Parse parsed = ShellOptions::parseSharedOption(option, value, shared);
        if (parsed == ShellOptions::Parse::Refused)
            return false;
        if (parsed == ShellOptions::Parse::NotShared) {
            std::fprintf(stderr, "zr_host: %s is not an option of the Java mode\n", option);
            return false;
        }
    }
    for (std::string* path : {&options.resources, &options.writable}) {
        // An empty path stays empty; launch hands it to Java as it is and shows it as the default.
        if (!path->empty())
            *path = absolutePath(path->c_str());
    }
    return true;
}


} // namespace

int main(int argc, char** argv)
{
    // Line by line, so the shell's lines and the game's log interleave in order.
    std::setvbuf(stdout, nullptr, _IOLBF, 0);
    JavaLauncher::Options options;
    // The built-in values go in before the arguments are read, so that an option can replace them.
    options.resources = ZR_HOST_ASSETS;
    options.classPath = ZR_HOST_JAVA_CLASSPATH;
    options.gameLibrary = ZR_HOST_GAME_LIBRARY;
    std::string script;
    // A request for help ends here too. Status 2 stands for arguments or a script that could not
    // be used, 1 for a run that failed.
    if (!parseArguments(argc, argv, options, script)) {
        usage();
        return 2;
    }
    // Shared with the stdin reader, which may still be blocked in a read when the shell ends.
    auto launcher = std::make_shared<JavaLauncher>(options);
    if (!ShellScript::feedCommands(script, [launcher](const ShellScript::Command& command) { launcher->addCommand(command); }))
        return 2;
    return launcher->run();
}
