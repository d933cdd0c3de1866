#pragma once
int StartUp();
