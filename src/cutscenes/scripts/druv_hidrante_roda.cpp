/*
 * Each event adds to the present rotation, so successive turns accumulate.
 */
#include "cutscenes/scripts/druv_hidrante_roda.hpp"

#include "engine/core/transform.hpp"

void DruvHidranteRoda::giraAngulo(float angulo) { transform().Rotate({0, 0, angulo}); }
