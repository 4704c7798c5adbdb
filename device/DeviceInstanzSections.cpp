// Sections of the data block: finding, replacing and adding them, and the loaders of the
// character set and the device texts.

#include "device/DeviceInstanz.h"

#include "texts/Spredit.h"
#include "device/BlobSection.h"
#include "device/DataBlockNames.h"
#include "device/DataModuleServices.h"
#include "device/SharedTextConstants.h"
#include "outside/addrlink/AddrlinkTypes.h"
#include "outside/datacore/DataBasis.h"
#include "platform/FileIo.h"
#include "platform/TraceLog.h"
#include "platform/UiService.h"

#include <list>
#include <optional>
#include <string_view>
#include <system_error>
#include <vector>

namespace {

// Replaces target's bytes with the whole file; false when it is missing or cannot be read.
bool LoadWholeFile(const std::string& path, platform::TMemoryStream& target)
{
    // An empty path also covers the case where no data module is current, because the loaders then
    // pass an empty file name; such a source fails here before any read is tried.
    if (path.empty() || !platform::IsFile(path))
        return false;
    try {
        target.LoadFromFile(path);
    } catch (const std::system_error&) {
        target.Clear();
        return false;
    }
    return true;
}

// What distinguishes the two loaders.
struct TSectionFileSource {
    const std::string& Section;
    std::string File;
    // A pointer to a TDeviceInstanz member function, called on the model with the target rewound
    // to position 0.
    bool (TDeviceInstanz::*Check)(platform::TMemoryStream*);
    std::string Heading;
    const std::string& Caption;
    const std::string& InvalidText;
    const char* Function;
};

// The loaders' common course; source.Check is the product model's version check.
bool LoadSectionOrFile(TDeviceInstanz& model, platform::TMemoryStream* block, platform::TMemoryStream* target,
                       const TSectionFileSource& source)
{
    // A null block or target returns false at once with no message box; a target that exists is
    // still emptied so it never keeps stale bytes.
    if (!block || !target) {
        if (target)
            target->Clear();
        return false;
    }
    // Clears the target, shows the error box with the detail and the file path, and returns false,
    // so a call site can simply write return fail(...).
    const auto fail = [&](const std::string& detail) {
        target->Clear();
        platform::ShowDetailMessageBox(source.Heading, source.Caption, detail + "\n" + source.File, __FILE__, __LINE__,
                                       source.Function, platform::MB_ICONERROR);
        return false;
    };
    // A text with a line that is a section tag would not read back from the block it goes into.
    const auto check = [&] {
        target->SetPosition(0);
        return !TBlobSection::HoldsSectionTagLine(target->Bytes()) && (model.*source.Check)(target);
    };

    // The target is emptied first because ParseData appends at the current position; without this,
    // earlier content would stay ahead of the section.
    target->Clear();
    block->SetPosition(0);
    model.ParseData(block, target, source.Section);

    // The block's section comes first and the file is the fallback. An empty or missing section
    // loads the file. A section that fails the check is replaced by the file, since LoadFromFile
    // swaps out the target's bytes.
    if (target->Size() == 0) {
        if (!LoadWholeFile(source.File, *target))
            return fail(Spredit::Text9125);
        // The file's content is checked once, below; a second load of it would change nothing.
        if (target->Size() > 0 && !check())
            target->Clear();
    } else if (!check()) {
        if (!LoadWholeFile(source.File, *target))
            return fail(Spredit::Text9125);
        if (target->Size() > 0 && !check())
            target->Clear();
    }

    // This is reached with an empty target when the loaded file was itself empty or was cleared
    // after failing the check, so the user sees the invalid-data text rather than the read error.
    if (target->Size() == 0)
        return fail(source.InvalidText);
    // Rewound so the caller reads the loaded text from its start.
    target->SetPosition(0);
    return true;
}

} // namespace

// Returns false for a null stream or a missing section, and true with nothing written for an empty
// section. Otherwise it writes the section's content, without its tags, at the target's current
// position.
bool TDeviceInstanz::ParseData(platform::TMemoryStream* source, platform::TMemoryStream* target,
                               const std::string& name) const
{
    LOG_FKT_START("TDeviceInstanz::ParseData");
    if (!source || !target)
        return false;
    const std::optional<TBlobSection> section = TBlobSection::Find(source->Bytes(), name);
    if (!section)
        return false;
    if (section->ContentSize() == 0)
        return true;
    const std::string_view content =
        std::string_view(source->Bytes()).substr(section->ContentBegin, section->ContentSize());
    if (source == target)
        target->Write(std::string(content)); // a copy first: the write changes what it reads
    else
        target->Write(content);
    return true;
}

// Only the content between the tags is swapped. With ContentBegin 10 and ContentEnd 14, bytes 10
// to 13 are replaced by the new content, whatever its length. An empty section is refused with
// false, so it cannot be filled this way.
bool TDeviceInstanz::ReplaceData(platform::TMemoryStream* block, platform::TMemoryStream* content,
                                 const std::string& name) const
{
    LOG_FKT_START("TDeviceInstanz::ReplaceData");
    if (!block || !content || name.empty())
        return false;
    const std::string& bytes = block->Bytes();
    const std::optional<TBlobSection> section = TBlobSection::Find(bytes, name);
    if (!section || section->ContentSize() == 0)
        return false;
    std::string rebuilt = bytes.substr(0, section->ContentBegin);
    rebuilt += content->Bytes();
    rebuilt += bytes.substr(section->ContentEnd);
    // rebuilt is a finished copy before Clear runs; this order matters because bytes refers to the
    // block's own storage.
    block->Clear();
    block->Write(rebuilt);
    block->SetPosition(0);
    return true;
}

bool TDeviceInstanz::AddGlobalParamTagToBlob(platform::TMemoryStream* block) const
{
    LOG_FKT_START("TDeviceInstanz::AddGlobalParamTagToBlob");
    if (!block)
        return false;
    // If the section already exists nothing is written, so repeated calls add only one
    // global-parameter section.
    if (TBlobSection::Find(block->Bytes(), SectionGlobalParam))
        return true;
    // Appended: writing over the block's last byte could break the section that ends there.
    block->Seek(0, platform::TMemoryStream::Origin::End);
    block->Write("\r\n" + TagGlobalParamOpen + "\r\n" + TagGlobalParamClose + "\r\n");
    return true;
}

// With no current data module the file name is empty, so a block without this section ends in the
// read-error message.
bool TDeviceInstanz::LoadCharSetData(platform::TMemoryStream* block, platform::TMemoryStream* target)
{
    LOG_FKT_START("TDeviceInstanz::LoadCharSetData");
    const TDataModuleServices* dataModule = TDataModuleServices::Current();
    const TSectionFileSource source{
        SectionCharSet,
        dataModule ? dataModule->GetCharSetFileName() : std::string(),
        &TDeviceInstanz::VersionCheckCharData,
        std::string(TEXT_DISPLAY_CAPTION) + ":\n\n" + Spredit::Text9118 + ":\n\n" + Spredit::Text9127,
        Spredit::Text9228,
        Spredit::Text9118,
        "TDeviceInstanz::LoadCharSetData",
    };
    return LoadSectionOrFile(*this, block, target, source);
}

bool TDeviceInstanz::LoadDeviceText(platform::TMemoryStream* block, platform::TMemoryStream* target)
{
    LOG_FKT_START("TDeviceInstanz::LoadDeviceText");
    const TDataModuleServices* dataModule = TDataModuleServices::Current();
    const TSectionFileSource source{
        SectionDeviceText,
        dataModule ? dataModule->GetDeviceTextFileName() : std::string(),
        &TDeviceInstanz::VersionCheckDeviceText,
        std::string(TEXT_DISPLAY_CAPTION) + ":\n\n" + Spredit::Text9146 + ":\n\n" + Spredit::Text9249,
        Spredit::Text9229,
        Spredit::Text9245,
        "TDeviceInstanz::LoadDeviceText",
    };
    return LoadSectionOrFile(*this, block, target, source);
}

void TDeviceInstanz::LoadExpandedTreeNodeData(platform::TMemoryStream* block)
{
    LOG_FKT_START("TDeviceInstanz::LoadExpandedTreeNodeData");
    if (!block || !MainForm)
        return;
    // Each window's section name is built from its window number. If a window has no section,
    // ParseData leaves the stream empty and that window's stored list stays untouched.
    for (TConfigWindowServices* window : MainForm->GetListFormVerw()) {
        if (!window)
            continue;
        platform::TMemoryStream section;
        ParseData(block, &section, DataBlockNames::ExpandedTreeNodesSection(std::to_string(window->GetWindowNumber())));
        std::vector<std::string> lines;
        for (const std::string_view line : SplitRecordTextLines(section.Bytes()))
            lines.emplace_back(line);
        if (!lines.empty())
            window->SetListExpandedTreeNodes(lines);
    }
}

namespace {

// Nodes whose expansion is never stored: the group-address folders and groups, which are
// filled only when they are opened.
bool IsGrpAdrNode(int typ)
{
    constexpr int grpAdrOrdner2 = 204; // the second kind of folder
    return typ == DT_GRP_ADR_ORDNER || typ == grpAdrOrdner2 || typ == DT_SORV_GRP_ADR_MAIN
           || typ == DT_SORV_GRP_ADR_MIDDLE || typ == DT_SORV_GRP_ADR_SUB;
}

} // namespace

// For each window, the stored handles are sorted and made unique, with the selected node's handle
// appended last, so its place marks it as the selected one. If several nodes are selected, the
// last one met wins. Always returns true.
bool TDeviceInstanz::GetStatusFormAllFormVerw()
{
    LOG_FKT_START("TDeviceInstanz::GetStatusFormAllFormVerw");
    if (!MainForm)
        return true;
    for (TConfigWindowServices* window : MainForm->GetListFormVerw()) {
        if (!window)
            continue;
        std::list<int> handles;
        std::optional<int> selected;
        for (const TConfigWindowServices::TExpandedTreeNode& node : window->GetExpandedTreeNodes()) {
            if (!node.Object || IsGrpAdrNode(node.Object->GetTyp()))
                continue;
            if (node.Selected)
                selected = node.Object->GetHandle();
            else
                handles.push_back(node.Object->GetHandle());
        }
        handles.sort();
        handles.unique();
        if (selected)
            handles.push_back(*selected);
        window->SetListExpandedTreeNodes(handles);
    }
    return true;
}
