#include "screens/session.h"
