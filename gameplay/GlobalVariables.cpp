/*
 * Defines the tuning values as plain mutable statics, so these initialisers hold only until
 * something overwrites them.
 */
#include "gameplay/GlobalVariables.h"

namespace Zipwell::Scripts {

float GlobalVariables::minSpeed = 3.0f;
float GlobalVariables::maxSpeed = 10.0f;
int GlobalVariables::orbExperience = 1;
float GlobalVariables::orbReactivationTime = 8.0f;
int GlobalVariables::buyPetCost = 100;
int GlobalVariables::sellPetPrice = 20;
int GlobalVariables::petExperienceOverTime = 2;

}  // namespace Zipwell::Scripts
