/*
 * Asks for a group-address name in a modal input dialog; name changes only when the dialog returns
 * 1.
 */
#include "dialogs/project/GrpAddrNameQuery.h"

#include "dialogs/DlgMyInputQuery.h"
#include "texts/Spredit.h"

bool AskGrpAddrName(std::string& name)
{
    std::string answer;
    TDlgMyInputQuery query(nullptr, Spredit::Text9145, Spredit::Text9144, &answer, true);
    if (query.ShowModal() != 1)
        return false;
    name = answer;
    return true;
}
