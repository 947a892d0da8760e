// The one header of the library whose dependency is misspelt.
#pragma once
