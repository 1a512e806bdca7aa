#include "values/picture.h"
