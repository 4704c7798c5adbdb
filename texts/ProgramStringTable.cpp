/*
 * Builds the program's string table once from ten string blocks and answers each lookup from it.
 */
#include "texts/ProgramStringTable.h"

#include "texts/StringBlocks.h"

namespace {

TStringTable MakeProgramStringTable()
{
    TStringTable table;
    // Each entry is a function that returns a block; the blocks are added in this order.
    for (const auto block :
         {&StringBlocks::Spredit, &StringBlocks::Sprfaultbox, &StringBlocks::Sprsysfunc, &StringBlocks::Sprlkextmodults,
          &StringBlocks::Sprclimalib, &StringBlocks::Sprscenefunc, &StringBlocks::Sprclockfunc,
          &StringBlocks::Sprremotefunc, &StringBlocks::Spraddrlink, &StringBlocks::Sprcheckga})
        table.AddBlock(block());
    return table;
}

} // namespace

const TStringTable& ProgramStringTable()
{
    // Built on the first call only, under the language's thread-safe rule for function-local
    // statics, and kept until the program ends.
    static const TStringTable table = MakeProgramStringTable();
    return table;
}

std::string LoadStr(std::int32_t id)
{
    return ProgramStringTable().Load(id);
}
