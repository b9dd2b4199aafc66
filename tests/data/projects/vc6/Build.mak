# Microsoft Developer Studio Generated NMAKE File, Based on App.dsp
!IF "$(CFG)" == ""
CFG=App - Win32 Debug
!ENDIF

CPP=cl.exe
RSC=rc.exe

SOURCE=.\App\main.cpp

"$(INTDIR)\main.obj" : $(SOURCE) "$(INTDIR)"

SOURCE=.\App\App.rc

"$(INTDIR)\App.res" : $(SOURCE) "$(INTDIR)"
	$(RSC) /l 0x409 /fo"$(INTDIR)\App.res" /d "_DEBUG" $(SOURCE)
