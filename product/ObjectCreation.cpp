/*
 * Lets a data object ask for its communication objects by trying it against known classes in turn.
 * AskAs casts the object to one class and, on a match, calls that class's CreateObjects. The ||
 * chains stop at the first match, so an object is asked at most once. AskObjectCreation tries the
 * key-plan, scene and clock classes and then hands over to AskClimateObjects for the controller
 * classes. Both return false, having asked nothing, when no class matches.
 */
#include "product/ObjectCreation.h"

#include "climalib/RaumtemperaturSchaltuhr.h"
#include "climalib/ReglerFunktion.h"
#include "climalib/ReglerFunktionalitaet.h"
#include "climalib/ReglerRaumtemperaturMessung.h"
#include "climalib/ReglerSollwerte.h"
#include "climalib/ReglerStellgroessenStatusAusgabe.h"
#include "climalib/ReglernebenstellenFunktion.h"
#include "climalib/ReglernebenstellenRaumtemperaturMessung.h"
#include "outside/clockfunc/Schaltuhr.h"
#include "outside/keyplan/FunktionsContainer.h"
#include "outside/keyplan/StatusObjekt.h"
#include "outside/keyplan/TsSperrverhalten.h"
#include "outside/scenefunc/Szene.h"
#include "outside/scenefunc/SzenenFunktion.h"

namespace {

// dynamic_cast yields null for an object of an unrelated class, so a miss has no side effect.
template <class T>
bool AskAs(TDataBasis& object)
{
    auto* own = dynamic_cast<T*>(&object);
    if (own)
        own->CreateObjects();
    return own != nullptr;
}

} // namespace

bool AskClimateObjects(TDataBasis& object)
{
    return AskAs<TReglerFunktion>(object) || AskAs<TReglerSollwerte>(object) || AskAs<TReglerFunktionalitaet>(object)
           || AskAs<TReglerRaumtemperaturMessung>(object) || AskAs<TReglerStellgroessenStatusAusgabe>(object)
           || AskAs<TRaumtemperaturSchaltuhr>(object) || AskAs<TReglernebenstellenFunktion>(object)
           || AskAs<TReglernebenstellenRaumtemperaturMessung>(object);
}

bool AskObjectCreation(TDataBasis& object)
{
    return AskAs<TFunktionsContainer>(object) || AskAs<TStatusObjekt>(object) || AskAs<TTsSperrverhalten>(object)
           || AskAs<TSzenenFunktion>(object) || AskAs<TSzene>(object) || AskAs<TSchaltuhr>(object)
           || AskClimateObjects(object);
}
