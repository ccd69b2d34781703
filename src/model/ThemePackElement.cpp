/*
 * Defines the empty construction and destruction of the theme pack base.
 */
#include "model/ThemePackElement.h"

ThemePackElement::ThemePackElement() = default;

ThemePackElement::~ThemePackElement() = default;
