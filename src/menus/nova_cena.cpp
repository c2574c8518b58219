/*
 * Passes a stored or current scene name to the menus' shared loader, with "NovaCena" as the
 * caller's name for the log.
 */
#include "menus/nova_cena.hpp"

#include "menus/scene_change.hpp"

void NovaCena::proxima_Cena() { menus::LoadThroughLevelManager(proximaBonus ? faseBonus : proximaCena, "NovaCena"); }

void NovaCena::cena_Retorno() { menus::LoadThroughLevelManager(cenaRetorno, "NovaCena"); }

void NovaCena::reinicia() { menus::LoadThroughLevelManager(menus::CurrentSceneName(), "NovaCena"); }
