/*
 * Reads CMake files into commands and reports links that point up the floors. CMakeCommands splits
 * a text into lower-cased command names, their arguments and starting lines, and both TargetsOf
 * and UpwardLinks work on that list. TargetsOf puts each target of a file on the floor FloorOf
 * gives that file, so the maps of the files CMakeFiles finds can be merged and passed to
 * UpwardLinks for each file.
 */
#include "LinkFloors.h"

#include "IncludeFloors.h"

#include <algorithm>
#include <cctype>
#include <optional>

namespace layering {

namespace {

bool IsNameCharacter(char c)
{
    // The cast to unsigned char keeps bytes above 127 out of the negative values std::isalnum does
    // not accept.
    return std::isalnum(static_cast<unsigned char>(c)) != 0 || c == '_';
}

// A linked item as a target name: the name inside a generator expression ("$<LINK_ONLY:x>"); none
// for a keyword or an item made of variables.
std::optional<std::string> LinkedName(std::string item)
{
    if (item.starts_with("$<")) {
        // rfind takes the last colon, so nested expressions give their innermost end:
        // "$<$<CONFIG:Debug>:foo>" leaves "foo>", then "foo" once every '>' is erased.
        const std::size_t colon = item.rfind(':');
        if (colon == std::string::npos)
            return std::nullopt;
        item = item.substr(colon + 1);
        item.erase(std::remove(item.begin(), item.end(), '>'), item.end());
    }
    // Any '$' left, as in "${LIBS}" or a variable inside an expression, means the name cannot be
    // read from the text alone.
    if (item.empty() || item.find("${") != std::string::npos || item.find('$') != std::string::npos)
        return std::nullopt;
    // The visibility keywords separate groups of linked items and name no target.
    if (item == "PUBLIC" || item == "PRIVATE" || item == "INTERFACE")
        return std::nullopt;
    return item;
}

} // namespace

std::vector<TCMakeCommand> CMakeCommands(std::string_view text)
{
    std::vector<TCMakeCommand> commands;
    // Lines count from 1 and rise at every newline, also inside arguments and quotes, so a
    // command's Line is that of its name.
    int line = 1;
    std::size_t i = 0;
    const auto skipComment = [&] {
        while (i < text.size() && text[i] != '\n')
            ++i;
    };
    while (i < text.size()) {
        const char c = text[i];
        if (c == '\n') {
            ++line;
            ++i;
        } else if (c == '#') {
            skipComment();
        } else if (IsNameCharacter(c)) {
            TCMakeCommand command;
            command.Line = line;
            while (i < text.size() && IsNameCharacter(text[i]))
                command.Name += static_cast<char>(std::tolower(static_cast<unsigned char>(text[i++])));
            while (i < text.size() && (text[i] == ' ' || text[i] == '\t'))
                ++i;
            // A name not followed by '(' is no command; the loop carries on at the character that
            // stopped it, which is scanned afresh.
            if (i >= text.size() || text[i] != '(')
                continue;
            ++i;
            // The arguments up to the matching parenthesis.
            int depth = 1;
            std::string argument;
            // Empty arguments are dropped, so runs of blanks or a quoted "" leave no entry and
            // Arguments[0] stays the first real word.
            const auto endArgument = [&] {
                if (!argument.empty())
                    command.Arguments.push_back(argument);
                argument.clear();
            };
            // Inner parentheses stay part of the argument text: in "if(a AND (b))" the arguments
            // are "a", "AND" and "(b)", and only the outer ')' ends the command.
            while (i < text.size() && depth > 0) {
                const char a = text[i];
                if (a == '\n') {
                    ++line;
                    endArgument();
                    ++i;
                } else if (a == '#') {
                    endArgument();
                    skipComment();
                } else if (a == '"') {
                    // Quoted text joins the current argument with its blanks and newlines kept and
                    // its quotes left out.
                    for (++i; i < text.size() && text[i] != '"'; ++i) {
                        if (text[i] == '\n')
                            ++line;
                        argument += text[i];
                    }
                    ++i;
                } else if (a == ' ' || a == '\t') {
                    endArgument();
                    ++i;
                } else {
                    if (a == '(')
                        ++depth;
                    else if (a == ')' && --depth == 0) {
                        ++i;
                        break;
                    }
                    argument += a;
                    ++i;
                }
            }
            endArgument();
            commands.push_back(std::move(command));
        } else {
            ++i;
        }
    }
    return commands;
}

std::map<std::string, int> TargetsOf(const std::string& file, std::string_view text)
{
    std::map<std::string, int> targets;
    // A file FloorOf places on no floor contributes no targets.
    const std::optional<int> floor = FloorOf(file);
    if (!floor)
        return targets;
    for (const TCMakeCommand& command : CMakeCommands(text)) {
        if ((command.Name == "add_library" || command.Name == "add_executable") && !command.Arguments.empty()
            && command.Arguments[0].find('$') == std::string::npos)
            targets[command.Arguments[0]] = *floor;
    }
    return targets;
}

std::vector<TUpwardLink> UpwardLinks(const std::string& file, std::string_view text,
                                     const std::map<std::string, int>& floors)
{
    std::vector<TUpwardLink> upward;
    const std::optional<int> fileFloor = FloorOf(file);
    for (const TCMakeCommand& command : CMakeCommands(text)) {
        if (command.Name != "target_link_libraries" || command.Arguments.empty())
            continue;
        const std::string& target = command.Arguments[0];
        const auto own = floors.find(target);
        // The linking target's own floor wins; a target not in floors takes this file's floor, and
        // with neither the command is skipped.
        const std::optional<int> floor = own != floors.end() ? std::optional<int>(own->second) : fileFloor;
        if (!floor)
            continue;
        for (std::size_t n = 1; n < command.Arguments.size(); ++n) {
            const std::optional<std::string> linked = LinkedName(command.Arguments[n]);
            if (!linked)
                continue;
            const auto other = floors.find(*linked);
            // Only a strictly higher floor counts: a target on floor 2 linking one on floor 3 is
            // reported, one on floor 2 or 1 is not, and names missing from floors are never
            // reported.
            if (other != floors.end() && other->second > *floor)
                upward.push_back({file, command.Line, target, *linked});
        }
    }
    return upward;
}

std::vector<std::string> CMakeFiles(const std::filesystem::path& tree, const std::string& folder)
{
    std::vector<std::string> files;
    // recursive_directory_iterator throws std::filesystem::filesystem_error when tree/folder
    // cannot be opened.
    for (const auto& entry : std::filesystem::recursive_directory_iterator(tree / folder)) {
        const std::filesystem::path& path = entry.path();
        if (entry.is_regular_file() && (path.filename() == "CMakeLists.txt" || path.extension() == ".cmake"))
            files.push_back(path.lexically_relative(tree).generic_string());
    }
    // Sorting gives the same order whatever order the directory walk yields.
    std::sort(files.begin(), files.end());
    return files;
}

} // namespace layering
