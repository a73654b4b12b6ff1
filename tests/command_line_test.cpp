// The program's own options are answered before any GLUT call; GLUT's own
// pass through to glutInit untouched.

#include "tests/scene_test.h"

#include "app/command_line.h"
#include "app/description.h"
#include "app/menu_labels.h"
#include "app/platform.h"

#include <algorithm>
#include <iterator>
#include <string>
#include <vector>

int orbitkaMain(int argc, char** argv); // app/main.cpp, renamed for the tests

namespace {

// argv as main gets it, from string literals.
struct Arguments {
    // The pointers lead into the strings that storage owns, so storage must stay unchanged once
    // they are made, and the object must outlive each use of argv().
    explicit Arguments(std::vector<std::string> words) : storage(std::move(words))
    {
        std::transform(storage.begin(), storage.end(), std::back_inserter(pointers), [](std::string& word) { return word.data(); });
        // The language promises main a null argv[argc]; argc() counts storage and so leaves this
        // extra entry out.
        pointers.push_back(nullptr);
    }
    [[nodiscard]] int argc() const { return static_cast<int>(storage.size()); }
    char** argv() { return pointers.data(); }

    std::vector<std::string> storage;
    std::vector<char*> pointers;
};

// One command line and the answer it must get. Where argument is null, the test leaves the
// reader's argument unchecked.
struct CommandLineCase {
    const char* name;
    std::vector<std::string> words; // after the program's name
    CommandLineAction action;
    const char* argument; // Refuse: the one named
};

// "-display" takes the next word as its value, whatever that looks like: "-display --help" runs
// the program, while a lone "-display" is refused under its own name. A request for help stands
// whatever follows it, so "--help --bogus" is not a refusal.
const CommandLineCase commandLineCases[] = {
    {"Nothing", {}, CommandLineAction::Run, nullptr},
    {"GlutOptionsOnly",
     {"-display", ":3", "-sync", "-geometry", "10x10+5+5", "-direct", "-indirect", "-iconic", "-gldebug"},
     CommandLineAction::Run,
     nullptr},
    {"Help", {"--help"}, CommandLineAction::Help, nullptr},
    {"ShortHelp", {"-h"}, CommandLineAction::Help, nullptr},
    {"HelpAfterGlutOptions", {"-display", ":0", "-h"}, CommandLineAction::Help, nullptr},
    {"Version", {"--version"}, CommandLineAction::Version, nullptr},
    {"HelpWinsOverLaterMistakes", {"--help", "--bogus"}, CommandLineAction::Help, nullptr},
    {"UnknownLongOption", {"--bogus"}, CommandLineAction::Refuse, "--bogus"},
    {"LongFormOfAGlutOption", {"--display", ":0"}, CommandLineAction::Refuse, "--display"},
    {"BareDoubleDash", {"--"}, CommandLineAction::Refuse, "--"},
    {"SingleDashNotGlut", {"-x"}, CommandLineAction::Refuse, "-x"},
    {"MistakeAfterGlutOption", {"-sync", "-fullscreen"}, CommandLineAction::Refuse, "-fullscreen"},
    {"GlutValueLooksLikeOption", {"-display", "--help"}, CommandLineAction::Run, nullptr},
    {"GlutOptionWithoutValue", {"-display"}, CommandLineAction::Refuse, "-display"},
    {"PlainArgument", {"teapot"}, CommandLineAction::Refuse, "teapot"},
};

// GoogleTest finds this by argument-dependent lookup and prints the row's name for a failing case,
// instead of the struct's bytes.
void PrintTo(const CommandLineCase& c, std::ostream* out) { *out << c.name; }

// The program's name takes argv[0], so the words under test start at index 1, as they do in a real
// start.
Arguments withProgramName(const std::vector<std::string>& words)
{
    std::vector<std::string> all = {"orbitka"};
    all.insert(all.end(), words.begin(), words.end());
    return Arguments(all);
}

} // namespace

// Not built on SceneTest, since the cases only pass words to readCommandLine and look at its
// result.
class CommandLineCases : public ::testing::TestWithParam<CommandLineCase> {};

TEST_P(CommandLineCases, TellsOursFromGlutsOwn)
{
    const CommandLineCase& c = GetParam();
    Arguments arguments = withProgramName(c.words);
    const CommandLine line = readCommandLine(arguments.argc(), arguments.argv());
    EXPECT_EQ(line.action, c.action);
    if (c.argument != nullptr) {
        EXPECT_STREQ(line.argument, c.argument);
    }
}

// The row's name becomes part of the test's name, so it must be unique in the table and hold only
// letters, digits or underscores.
INSTANTIATE_TEST_SUITE_P(Arguments, CommandLineCases, ::testing::ValuesIn(commandLineCases),
                         [](const ::testing::TestParamInfo<CommandLineCase>& info) { return std::string(info.param.name); });

using CommandLineAnswer = SceneTest;

TEST_F(CommandLineAnswer, HelpListsTheMenuAndEscapeWithoutAnyGlutCall)
{
    Arguments arguments = withProgramName({"--help"});
    ::testing::internal::CaptureStdout();
    // Runs the program's main inside the test process: its text has to be captured, and the status
    // is a plain return value.
    const int status = orbitkaMain(arguments.argc(), arguments.argv());
    const std::string usage = ::testing::internal::GetCapturedStdout();

    EXPECT_EQ(status, 0);
    // The streamed message is evaluated only when the check fails, and then calls has at least one
    // entry; front() is never reached on an empty vector.
    EXPECT_TRUE(gl.calls.empty()) << gl.calls.size() << " calls, the first " << ::testing::PrintToString(gl.calls.front());
    for (const MenuLabel& label : utf8Labels) {
        EXPECT_NE(usage.find(label.data()), std::string::npos) << label.data();
    }
    EXPECT_NE(usage.find(programDescription), std::string::npos) << usage;
    // Fragments are looked for, not the full text, so the wording around them may change without
    // touching this test.
    for (const char* word : {"Usage: orbitka", "Escape closes the open menu", "-display NAME", "-geometry", "no effect", "--version"}) {
        EXPECT_NE(usage.find(word), std::string::npos) << word << " missing from:\n" << usage;
    }
    // A terminal's reader is told the keys that open the menu, as a window's is.
    const std::string opening = platformMenuKeys == nullptr
                                    ? std::string("The right mouse button opens the menu:")
                                    : std::string("The right mouse button, ") + platformMenuKeys + " opens the menu:";
    // Where platformMenuKeys is null, the sentence names the mouse button alone.
    EXPECT_NE(usage.find(opening), std::string::npos) << opening << " missing from:\n" << usage;
}

// Where the text goes to a window (Windows' message box without a console),
// a proportional font lines up no columns and the window breaks the lines:
// no padding, the description one line, each row "name: meaning".
class CommandLineAnswerInAWindow : public SceneTest {
  protected:
    void SetUp() override
    {
        SceneTest::SetUp();
        // The layout is a global that outlives the fixture; without the reset in TearDown, later
        // tests in the same process would get the window's layout too.
        platformTextLayout = TextLayout::Window;
    }
    void TearDown() override { platformTextLayout = TextLayout::Terminal; }

    // Splits at newlines and keeps empty lines: "a\n\nb\n" gives "a", "" and "b". Text after the
    // last newline is not returned.
    static std::vector<std::string> linesOf(const std::string& text)
    {
        std::vector<std::string> lines;
        std::size_t start = 0;
        // The order in the step matters: start moves past the newline just found, and only then
        // does find search from it.
        for (std::size_t end = text.find('\n'); end != std::string::npos; start = end + 1, end = text.find('\n', start)) {
            lines.push_back(text.substr(start, end - start));
        }
        return lines;
    }
};

TEST_F(CommandLineAnswerInAWindow, HelpHasNoColumnsAndAParagraphALine)
{
    Arguments arguments = withProgramName({"--help"});
    ::testing::internal::CaptureStdout();
    EXPECT_EQ(orbitkaMain(arguments.argc(), arguments.argv()), 0);
    const std::vector<std::string> lines = linesOf(::testing::internal::GetCapturedStdout());

    for (const std::string& line : lines) {
        // rfind(' ', 0) can match only at index 0, so it tests for a leading space; two spaces in
        // a row anywhere would be padding.
        EXPECT_TRUE(line.find("  ") == std::string::npos && line.rfind(' ', 0) != 0) << "laid out in columns: " << line;
    }
    std::string description(programDescription);
    // The same description is expected here as in the terminal's help, but with its line breaks
    // turned into spaces.
    std::replace(description.begin(), description.end(), '\n', ' ');
    // The paragraph is found by its first words, so a new opening for the description needs a
    // change here as well.
    const auto paragraph = std::find_if(lines.begin(), lines.end(), [](const std::string& line) { return line.rfind("A gold", 0) == 0; });
    ASSERT_NE(paragraph, lines.end());
    EXPECT_EQ(*paragraph,
              description + "The window is 640 x 480 at first and can be resized. The animation moves one step per drawn frame.");
    for (std::size_t i = 0; i < menuEntryCount; ++i) {
        // The label and the effect come from two tables read with the same index, so both must
        // keep the menu's order.
        const std::string row = std::string(utf8Labels[i].data()) + ": " + controlMenuEntries[i].effect;
        EXPECT_NE(std::find(lines.begin(), lines.end(), row), lines.end()) << row;
    }
    for (const char* row : {"-display NAME: the X display to open (default: $DISPLAY)", "-h, --help: show this help and exit",
                            "Usage: orbitka [GLUT option...], or orbitka --help | --version"}) {
        // Compares whole lines, unlike the substring search in the terminal's test, so padding or
        // extra text in a row fails.
        EXPECT_NE(std::find(lines.begin(), lines.end(), row), lines.end()) << row;
    }
}

TEST_F(CommandLineAnswer, VersionIsTheProjectVersion)
{
    Arguments arguments = withProgramName({"--version"});
    ::testing::internal::CaptureStdout();
    EXPECT_EQ(orbitkaMain(arguments.argc(), arguments.argv()), 0);
    // The whole output is compared, so even one extra line would fail.
    EXPECT_EQ(::testing::internal::GetCapturedStdout(), std::string("orbitka ") + ORBITKA_VERSION + "\n");
    EXPECT_CALLS(gl.calls, std::vector<GlCall>{});
}

TEST_F(CommandLineAnswer, RefusedOptionIsNamedOnStandardErrorWithStatusTwo)
{
    // "-sync" is GLUT's own and passes; "--frames=3" is the word refused, and the message quotes
    // it whole, value included.
    Arguments arguments = withProgramName({"-sync", "--frames=3"});
    ::testing::internal::CaptureStdout();
    ::testing::internal::CaptureStderr();
    const int status = orbitkaMain(arguments.argc(), arguments.argv());
    const std::string out = ::testing::internal::GetCapturedStdout();
    const std::string err = ::testing::internal::GetCapturedStderr();

    EXPECT_EQ(status, 2);
    EXPECT_EQ(out, "");
    EXPECT_EQ(err, "orbitka: unknown option '--frames=3'\nTry 'orbitka --help' for more information.\n");
    EXPECT_CALLS(gl.calls, std::vector<GlCall>{});
}
