// The program's own options are answered before any GLUT call; GLUT's own
// pass through to glutInit untouched.

#include "tests/scene_test.h"

#include "app/command_line.h"
#include "app/description.h"
#include "app/menu_labels.h"

#include <algorithm>
#include <iterator>
#include <string>
#include <vector>

int orbitkaMain(int argc, char** argv); // app/main.cpp, renamed for the tests

namespace {

// argv as main gets it, from string literals.
struct Arguments {
    explicit Arguments(std::vector<std::string> words) : storage(std::move(words))
    {
        std::transform(storage.begin(), storage.end(), std::back_inserter(pointers), [](std::string& word) { return word.data(); });
        pointers.push_back(nullptr);
    }
    [[nodiscard]] int argc() const { return static_cast<int>(storage.size()); }
    char** argv() { return pointers.data(); }

    std::vector<std::string> storage;
    std::vector<char*> pointers;
};

struct CommandLineCase {
    const char* name;
    std::vector<std::string> words; // after the program's name
    CommandLineAction action;
    const char* argument; // Refuse: the one named
};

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

void PrintTo(const CommandLineCase& c, std::ostream* out) { *out << c.name; }

Arguments withProgramName(const std::vector<std::string>& words)
{
    std::vector<std::string> all = {"orbitka"};
    all.insert(all.end(), words.begin(), words.end());
    return Arguments(all);
}

} // namespace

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

INSTANTIATE_TEST_SUITE_P(Arguments, CommandLineCases, ::testing::ValuesIn(commandLineCases),
                         [](const ::testing::TestParamInfo<CommandLineCase>& info) { return std::string(info.param.name); });

using CommandLineAnswer = SceneTest;

TEST_F(CommandLineAnswer, HelpListsTheMenuAndEscapeWithoutAnyGlutCall)
{
    Arguments arguments = withProgramName({"--help"});
    ::testing::internal::CaptureStdout();
    const int status = orbitkaMain(arguments.argc(), arguments.argv());
    const std::string usage = ::testing::internal::GetCapturedStdout();

    EXPECT_EQ(status, 0);
    EXPECT_TRUE(gl.calls.empty()) << gl.calls.size() << " calls, the first " << ::testing::PrintToString(gl.calls.front());
    for (const MenuLabel& label : utf8Labels) {
        EXPECT_NE(usage.find(label.data()), std::string::npos) << label.data();
    }
    EXPECT_NE(usage.find(programDescription), std::string::npos) << usage;
    for (const char* word : {"Usage: orbitka", "Escape", "-display NAME", "-geometry", "no effect", "--version"}) {
        EXPECT_NE(usage.find(word), std::string::npos) << word;
    }
}

TEST_F(CommandLineAnswer, VersionIsTheProjectVersion)
{
    Arguments arguments = withProgramName({"--version"});
    ::testing::internal::CaptureStdout();
    EXPECT_EQ(orbitkaMain(arguments.argc(), arguments.argv()), 0);
    EXPECT_EQ(::testing::internal::GetCapturedStdout(), std::string("orbitka ") + ORBITKA_VERSION + "\n");
    EXPECT_CALLS(gl.calls, std::vector<GlCall>{});
}

TEST_F(CommandLineAnswer, RefusedOptionIsNamedOnStandardErrorWithStatusTwo)
{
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
