MAIN.FRM
GLOBAL.BAS
ProjWinSize=152,402,248,215
ProjWinShow=2
IconForm="frmMain"
