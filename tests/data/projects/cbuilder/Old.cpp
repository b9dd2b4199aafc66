//---------------------------------------------------------------------------
#include <vcl.h>
#pragma hdrstop
USERES("Old.res");
USEFORM("Unit1.cpp", Form1);
USEUNIT("..\lib\Helper.cpp");
USEFILE("ReadMe.txt");
USEDATAMODULE("DataMod.cpp", DataModule1);
//---------------------------------------------------------------------------
WINAPI WinMain(HINSTANCE, HINSTANCE, LPSTR, int)
{
        return 0;
}
