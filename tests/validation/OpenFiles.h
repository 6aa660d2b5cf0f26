#pragma once

// How many file descriptors this process holds open.
int countOpenFiles();
