unit Unit1;
